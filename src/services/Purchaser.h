#pragma once
// The store popup. It starts the platform's purchase service with the eight consumable products and
// lists the configured packs at the service's prices: "combo" and "elite" on their own offer panels,
// every other pack as a cell made from the cell template. A paid purchase is credited, recorded in
// the saved `inApps`, and reported to analytics and the backend; the coins, gems and record reach
// the save file in one write, and a transaction the service delivers again is credited once.

#include "services/PurchaseLedger.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/PurchaseService.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

class Button;
class CellInApp;
class Label;
struct InApps;

class Purchaser : public ComponentOf<Purchaser>, public PurchaseListener {
public:
    static constexpr std::array<std::string_view, 8> kProductIds{
        "gems_min", "gems_mid", "gems_max", "gold_min", "gold_mid", "gold_max", "combo", "elite"};

    /// The part that shows; the component's own object stays active so that the service starts
    /// with the scene and purchases left from an earlier run are credited at once.
    ObjectRef popup;
    ObjectRef spinner;
    ObjectRef content;
    ObjectRef cellTemplate;
    ObjectRef specialOffer;
    Handle<Label> titleMega, priceMega, coinsMega, gemsMega;
    Handle<Button> buttonMega;
    ObjectRef eliteOffer;
    Handle<Label> titleElite, priceElite, givesElite;
    /// One line below the packs: how the last purchase went when it did not go through.
    Handle<Label> textStatus;
    /// The spinner's line: connecting, or that the store cannot be reached.
    Handle<Label> textSpinner;
    Handle<Button> buttonElite;
    /// The HUD button that opens the store.
    ObjectRef buttonOpen;

    Purchaser() = default;
    Purchaser(const Purchaser& other);
    ~Purchaser() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Shows the store popup: the entry for every store button.
    void Setup();
    void ClosePopup();
    bool Shown() const;
    /// The service is started and the packs are listed.
    bool Ready() const;
    void BuyConsumable(const std::string& productId);
    void RestorePurchases();

    // PurchaseListener
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& error) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

    /// Credits a pack: its gems first, then its coins, each only when above 0.
    static void CreditPack(const InApps& pack, const std::function<void(float)>& creditGems,
                           const std::function<void(float)>& creditCoins);

    /// The cells now listed, in order.
    std::vector<CellInApp*> Cells() const;
    /// The platform's service; null where the front end has none.
    PurchaseService* Service() const;

private:
    /// The status line, hidden when empty.
    void SetStatus(const std::string& text);
    /// The line a purchase that did not go through shows.
    static std::string FailureText(PurchaseFailureReason reason);
    /// The reward popup with what a credited pack gave.
    void ShowCredited(const InApps& pack);
    /// The service once it is initialised: the controller of the store.
    PurchaseService* Controller() const;
    void InitializePurchasing();
    void SetupButtons();
    void ShowOffer(const InApps& pack, const StoreProduct& product);
    PurchaseLedger* Ledger();

    std::unique_ptr<PurchaseLedger> ledger_;
    /// The service that calls this popup back, told to stop when the popup goes.
    PurchaseService* listeningTo_ = nullptr;
};

}  // namespace qm
