/*
 * Runs the store popup and turns paid transactions into gems, coins and a saved record. Start
 * connects to the purchase service, and once that is initialised SetupButtons lists the configured
 * packs it sells. A tap leads through BuyConsumable to the service, which answers later through
 * ProcessPurchase or OnPurchaseFailed. ProcessPurchase needs loaded game data and uses the ledger
 * to recognise a transaction that was credited before. The service outlives this popup, so
 * OnDestroy has to detach the listener.
 */
#include "services/Purchaser.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "progression/UpgradePopup.h"
#include "services/CellInApp.h"
#include "ui/Localization.h"
#include "ui/SoundManager.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/PopupStack.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

namespace {

void PlayPopupOpenSound(const World& world) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->PlayPopupOpenSound();
}
void PlayCoinsSpendSound(const World& world) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->PlayCoinsSpendSound();
}

/// The store's analytics events go through the analytics manager's hook on the data manager.
void LogAnalyticsEvent(const World& world, const std::string& name) {
    // The hook may be unset, and then the event is dropped.
    if (DataManager* dm = world.Single<DataManager>(); dm && dm->links.logEvent) dm->links.logEvent(name);
}

}  // namespace

// A copy starts without the original's ledger and listener registration.
Purchaser::Purchaser(const Purchaser& other)
    : ComponentOf(other),
      popup(other.popup),
      spinner(other.spinner),
      content(other.content),
      cellTemplate(other.cellTemplate),
      specialOffer(other.specialOffer),
      titleMega(other.titleMega),
      priceMega(other.priceMega),
      coinsMega(other.coinsMega),
      gemsMega(other.gemsMega),
      buttonMega(other.buttonMega),
      eliteOffer(other.eliteOffer),
      titleElite(other.titleElite),
      priceElite(other.priceElite),
      buttonElite(other.buttonElite),
      buttonOpen(other.buttonOpen) {}

Purchaser::~Purchaser() {}

void Purchaser::Awake() {
    // The popup registered first stays; a later one destroys its own object and never registers.
    if (Purchaser* other = world().Single<Purchaser>(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().RegisterSingle(this);
}

void Purchaser::Start() {
    // A duplicate is not the registered popup, so it leaves before it could take over as the
    // service's listener.
    if (world().Single<Purchaser>() != this) return;
    if (specialOffer) specialOffer->SetActive(false);
    if (eliteOffer) eliteOffer->SetActive(false);
    if (content) content->SetActive(false);
    if (spinner) spinner->SetActive(true);
    // Started by an earlier scene, the service only needs this popup as its listener.
    InitializePurchasing();
}

// listeningTo_ is set only in InitializePurchasing, so a duplicate that never got there does not
// cut off the listener of the popup that stays.
void Purchaser::OnDestroy() {
    // The service outlives the scene: it must not call into a store popup that is gone.
    if (listeningTo_) listeningTo_->SetListener(nullptr);
    listeningTo_ = nullptr;
    world().UnregisterSingle(this);
}

PurchaseService* Purchaser::Service() const {
    const DataManager* dm = world().Single<DataManager>();
    return dm ? dm->services().purchases : nullptr;
}

// Buying, restoring and listing ask here, so a service that is still starting is treated like a
// missing one.
PurchaseService* Purchaser::Controller() const {
    PurchaseService* service = Service();
    return service && service->Initialized() ? service : nullptr;
}

// Made on first use, which reads the ledger file once. The result is null as long as no ledger
// exists and there is no data manager to supply the storage; ProcessPurchase calls this after it
// has found one.
PurchaseLedger* Purchaser::Ledger() {
    if (!ledger_)
        if (const DataManager* dm = world().Single<DataManager>())
            ledger_ = std::make_unique<PurchaseLedger>(dm->services().storage);
    return ledger_.get();
}

void Purchaser::InitializePurchasing() {
    PurchaseService* service = Service();
    if (!service) {
        LogInfo("store: this front end has no purchase service; the store stays waiting");
        return;
    }
    // Noted before either path below, so OnDestroy can detach this popup even while initialisation
    // is still running.
    listeningTo_ = service;
    if (service->Initialized()) {
        service->SetListener(this);
        // This path does not wait for OnInitialized, so the packs are listed directly.
        SetupButtons();
        return;
    }
    service->Initialize(std::vector<std::string>(kProductIds.begin(), kProductIds.end()), this);
}

void Purchaser::Setup() {
    // Removes the failure line an earlier purchase may have left, before the popup shows.
    SetStatus({});
    if (popup) popup->SetActive(true);
    PlayPopupOpenSound(world());
    LogAnalyticsEvent(world(), "popup_inapp");
    // The packs may have changed with a configuration that arrived after the scene.
    if (Controller()) SetupButtons();
}

void Purchaser::ClosePopup() {
    if (popup) popup->SetActive(false);
}

bool Purchaser::Shown() const { return popup && popup->activeInHierarchy(); }

// SetupButtons hides the spinner as its last step, so a hidden spinner stands for a finished list.
// Without a spinner the answer rests on the service alone.
bool Purchaser::Ready() const { return Controller() && !(spinner && spinner->activeSelf()); }

void Purchaser::OnInitialized() { SetupButtons(); }

// The spinner stays visible, because SetupButtons is what hides it and does not run here; only its
// line of text changes.
void Purchaser::OnInitializeFailed(const std::string& error) {
    LogInfo("store: the purchase service did not start (" + error + "); the store stays waiting");
    if (textSpinner) textSpinner->SetText(Tr("The store cannot be reached. Try again later."));
}

void Purchaser::SetStatus(const std::string& text) {
    if (Label* l = textStatus.Get()) {
        l->SetText(text);
        l->gameObject().SetActive(!text.empty());
    }
}

std::string Purchaser::FailureText(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::UserCancelled:
            return Tr("Purchase cancelled: nothing was charged.");
        case PurchaseFailureReason::PaymentDeclined:
            return Tr("The payment was declined: nothing was charged.");
        default:
            return Tr("The purchase did not go through: nothing was charged. Try again later.");
    }
}

void Purchaser::ShowCredited(const InApps& pack) {
    Game* game = world().Single<Game>();
    UpgradePopup* shown = game ? game->upgradePopup.Get() : nullptr;
    // Without a game or its reward popup the credit still stands and merely goes unannounced.
    if (!shown) return;
    const float gems = static_cast<float>(pack.gems), coins = static_cast<float>(pack.gold);
    // Bought in the open store: above it at once; delivered at a start (a purchase of an earlier
    // run), it opens by itself in its turn.
    if (Shown())
        shown->ShowCredited(gems, coins);
    else
        PopupStack::RequestOpen(shown->gameObject(), [handle = Handle<UpgradePopup>(shown), gems, coins] {
            // The request may open later, so it keeps the two amounts and a handle that is looked
            // up again, rather than the pack reference or a raw pointer.
            if (UpgradePopup* p = handle.Get()) p->ShowCredited(gems, coins);
        });
}

// Rebuilds the whole list from the current configuration. It can run several times, on
// initialisation and at each opening of the popup, so the old cells are destroyed first; otherwise
// each pack would be listed twice after the second run.
void Purchaser::SetupButtons() {
    if (PurchaseService* service = Controller(); service && world().Single<DataManager>()) {
        if (content)
            for (SceneObject* cell : content->Children()) world().Destroy(cell);
        // Each flag is raised only if the pack is both configured and sold by the service. A
        // rebuild that no longer finds the pack therefore hides a panel that was showing.
        bool elite = false;
        bool combo = false;
        for (const InApps& pack : world().Single<DataManager>()->gm.inApps) {
            const std::optional<StoreProduct> product = service->FindProduct(pack.id);
            if (!product) continue;  // the service does not sell it
            if (pack.id == "elite") {
                if (priceElite) priceElite->SetText(product->localizedPriceString);
                if (titleElite) titleElite->SetText(RichText::Bouncing(Tr(pack.title)));
                if (givesElite) givesElite->SetText(CellInApp::GivesText(pack));
                elite = true;
            } else if (pack.id == "combo") {
                if (priceMega) priceMega->SetText(product->localizedPriceString);
                if (titleMega) titleMega->SetText(RichText::Bouncing(Tr(pack.title)));
                if (gemsMega) gemsMega->SetText(NumberFormat::toMoney(static_cast<float>(pack.gems), false));
                if (coinsMega) coinsMega->SetText(NumberFormat::toMoney(static_cast<float>(pack.gold), false));
                combo = true;
            } else {
                ShowOffer(pack, *product);
            }
        }
        // An offer panel without its pack would sell what the configuration cannot credit.
        if (eliteOffer) eliteOffer->SetActive(elite);
        if (specialOffer) specialOffer->SetActive(combo);
        if (content) content->SetActive(true);
    }
    if (spinner) spinner->SetActive(false);
}

void Purchaser::ShowOffer(const InApps& pack, const StoreProduct& product) {
    if (!content || !cellTemplate) return;
    SceneObject* copy = world().Instantiate(*cellTemplate, content.Get());
    copy->name = pack.id;  // so that a script reaches each pack by name
    CellInApp* cell = copy->GetComponent<CellInApp>();
    if (!cell) return;
    cell->Setup(pack, product.localizedPriceString);
    // A rebuild destroys the cells, so the click handler holds a handle and does nothing once its
    // cell is gone.
    if (cell->buttonBuy) cell->buttonBuy->onClick.AddListener([handle = Handle<CellInApp>(cell)] {
        if (CellInApp* c = handle.Get()) c->Buy();
    });
}

std::vector<CellInApp*> Purchaser::Cells() const {
    std::vector<CellInApp*> cells;
    if (!content) return cells;
    // After a rebuild, cells already marked for destruction can still be among the children;
    // counting them would report packs twice.
    for (SceneObject* o : content->Children())
        if (CellInApp* c = o->GetComponent<CellInApp>(); c && !o->IsBeingDestroyed()) cells.push_back(c);
    return cells;
}

// Only starts the purchase: the outcome arrives later through the listener methods. An unknown
// product, or one not available at the moment, is ignored without a message.
void Purchaser::BuyConsumable(const std::string& productId) {
    PurchaseService* service = Controller();
    if (!service) return;
    const std::optional<StoreProduct> product = service->FindProduct(productId);
    if (product && product->availableToPurchase) service->InitiatePurchase(productId);
}

// Asks for a restore on Apple platforms only; elsewhere the call does nothing.
void Purchaser::RestorePurchases() {
    PurchaseService* service = Controller();
    const DataManager* dm = world().Single<DataManager>();
    if (service && dm && IsApplePlatform(dm->services().system.Platform())) service->RestoreTransactions();
}

// The caller supplies the two credit steps, so the rule does not depend on a Game. A pack with 100
// gems and 0 gold calls creditGems with 100 and leaves creditCoins uncalled.
void Purchaser::CreditPack(const InApps& pack, const std::function<void(float)>& creditGems,
                           const std::function<void(float)>& creditCoins) {
    if (pack.gems > 0) creditGems(static_cast<float>(pack.gems));
    if (pack.gold > 0) creditCoins(static_cast<float>(pack.gold));
}

// Returns Complete only when the credit has been saved, and Pending otherwise, so that the
// transaction can be delivered again. The order matters: look for an earlier credit, note the
// position on disk, then credit and save.
PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEventArgs& args) {
    DataManager* dm = world().Single<DataManager>();
    Game* game = world().Single<Game>();
    const std::string& p = args.productId;
    // Until the data is loaded, inApps cannot tell whether this transaction was credited before.
    if (!dm || !dm->dataLoaded || !game) {
        LogInfo("store: purchase " + args.transactionId + " of " + p + " waits for the game");
        return PurchaseProcessingResult::Pending;
    }
    const InApps* pack = dm->gm.FindInApp(p);
    if (!pack) {
        // Consuming it would take the player's money for nothing: it waits for a configuration
        // that has the pack.
        LogWarning("store: purchase " + args.transactionId + " of " + p +
                   " has no pack in the configuration; it stays pending");
        return PurchaseProcessingResult::Pending;
    }
    PurchaseLedger* ledger = Ledger();
    // Suppose inApps held 2 entries at the first delivery: index 2 was noted and the product
    // appended there. On the next delivery entry 2 names the product, so only the save is still
    // needed and no second credit is given.
    if (ledger->Credited(args.transactionId, p, dm->data.inApps)) {
        // Credited in this run's state, whose save may not have reached the disk yet.
        if (!dm->Flush()) return PurchaseProcessingResult::Pending;
        LogInfo("store: purchase " + args.transactionId + " of " + p + " was credited before; consumed now");
        return PurchaseProcessingResult::Complete;
    }
    // Saved data without a list gets an empty one, so its first credit is noted at index 0.
    if (!dm->data.inApps) dm->data.inApps.emplace();
    // The size before the append is the position push_back fills below, so nothing may add to
    // inApps between this call and that one.
    if (!ledger->Expect(args.transactionId, p, dm->data.inApps->size())) {
        LogError("store: purchase " + args.transactionId + " of " + p + " cannot be noted; it stays pending");
        return PurchaseProcessingResult::Pending;
    }
    // Balances and record change inside one callback so that they are saved together. A record
    // saved without its coins would make a repeated delivery count as credited, and the player
    // would never get them.
    const bool saved = dm->SaveAfter([&] {
        CreditPack(*pack, [game](float gems) { game->RefundGems(gems); }, [game](float coins) { game->RefundCoin(coins); });
        dm->data.inApps->push_back(p);
    });
    // The player is told even if the save failed, because the credit already stands in memory. A
    // repeated delivery in this run returns from the Credited branch above and does not announce
    // it again.
    SetStatus({});
    ShowCredited(*pack);
    LogAnalyticsEvent(world(), "buy_" + p);
    dm->SendStats("&type=iap_" + p);
    PlayCoinsSpendSound(world());
    // Not on the disk: the store keeps it, and the ledger tells at the next start whether a later
    // save took the credit along.
    return saved ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void Purchaser::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    // The logged number keeps apart reasons that FailureText merges into its general line.
    LogInfo("store: the purchase of " + productId + " did not go through (" +
            std::to_string(static_cast<int>(reason)) + ")");
    SetStatus(FailureText(reason));
}

}  // namespace qm
