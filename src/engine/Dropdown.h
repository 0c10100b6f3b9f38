#pragma once
// A drop-down list: shows the chosen option (text in the child "Label", picture in the child
// "Image" when they exist); a click opens a list of one row per option under it (above it when
// there is no room below), drawn over everything else, and a click on a row chooses that option and
// closes the list. A click anywhere else closes it without a change.
//
// While open, the list is the child "Dropdown List" (rows "Item 0: English", ...) and a transparent
// "Blocker" covers the root canvas just below it.

#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

#include <string>
#include <vector>

namespace qm {

struct DropdownOption {
    std::string text;
    std::string image;  ///< picture name; empty: none
    bool operator==(const DropdownOption&) const = default;
};

class Dropdown : public ComponentOf<Dropdown, Selectable> {
public:
    /// Lists draw this far above the canvas of their dropdown.
    static constexpr int kListSortingOffset = 30000;

    std::vector<DropdownOption> options;
    UIEvent<int> onValueChanged;

    std::string captionTextPath = "Label";
    std::string captionImagePath = "Image";
    // Looks of the open list.
    float rowHeight = 0;  ///< 0: the dropdown's own height
    Color listColor = Color::Rgb(40, 40, 48);
    Color rowColor = Color::Rgb(60, 60, 72);
    Color selectedRowColor = Color::Rgb(90, 110, 160);
    Color textColor = Color::White();
    float fontSize = 32;
    std::string font = "DejaVu Sans";

    template <typename V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v.Value("captionTextPath", &Dropdown::captionTextPath);
        v.Value("captionImagePath", &Dropdown::captionImagePath);
        v.Value("rowHeight", &Dropdown::rowHeight);
        v.Value("listColor", &Dropdown::listColor);
        v.Value("rowColor", &Dropdown::rowColor);
        v.Value("selectedRowColor", &Dropdown::selectedRowColor);
        v.Value("textColor", &Dropdown::textColor);
        v.Value("fontSize", &Dropdown::fontSize);
        v.Value("font", &Dropdown::font);
    }

    /// The chosen option's index; 0 when there are no options.
    int value() const { return value_; }
    /// Limited to the options; a change calls onValueChanged and updates the caption.
    void SetValue(int index) { Choose(index, true); }
    void SetValueWithoutNotify(int index) { Choose(index, false); }
    void AddOptions(const std::vector<DropdownOption>& added);
    void AddOptions(const std::vector<std::string>& texts);
    /// Removes every option and chooses 0 without notice.
    void ClearOptions();
    /// Writes the chosen option into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(open_.list); }
    SceneObject* list() const { return open_.list.Get(); }
    std::vector<SceneObject*> Rows() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { Hide(); }
    void OnPointerClick(const PointerEvent&) override;

private:
    void Choose(int index, bool notify);
    SceneObject* MakeRow(SceneObject& list, int index, float height);

    // The open list belongs to this dropdown only: a copy starts closed.
    struct OpenList {
        ObjectRef list;
        ObjectRef blocker;
        OpenList() = default;
        OpenList(const OpenList&) {}
        OpenList& operator=(const OpenList&) = delete;
    };

    int value_ = 0;
    OpenList open_;
};

}  // namespace qm
