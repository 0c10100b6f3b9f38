/*
 * Keeps the chosen index within the options, mirrors it in the caption, and builds the open list
 * anew each time. A click toggles between Show and Hide. Show makes a clear blocker over the root
 * canvas and, one sorting step above it, the list with a row per option; both go into open_,
 * through which Hide finds and destroys them. Rows and blocker report to this dropdown through a
 * DropdownItem, which holds the row's index, or -1 for the blocker.
 */
#include "engine/Dropdown.h"

#include "engine/Canvas.h"
#include "engine/DropdownItem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/UIRect.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

namespace {
constexpr const char* kListName = "Dropdown List";
constexpr float kTextInset = 16;
}  // namespace

void Dropdown::Awake() {
    Selectable::Awake();
    // A copy of an open dropdown carries a copy of its list, which no one would close.
    if (SceneObject* stale = gameObject().Find(kListName); stale && stale != open_.list.Get()) {
        stale->SetActive(false);
        world().Destroy(stale);
    }
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under this object, so it would stay active if
    // the dropdown were switched off without this.
    Hide();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Choose(int index, bool notify) {
    const int count = static_cast<int>(options.size());
    // With 3 options, index 7 becomes 2 and -1 becomes 0. An empty list is handled apart because
    // std::clamp is undefined when its upper bound, here -1, lies below the lower one.
    const int chosen = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    if (chosen == value_) return;
    value_ = chosen;
    RefreshShownValue();
    // The handlers may destroy this dropdown: nothing may follow the call.
    if (notify) onValueChanged.Invoke(chosen);
}

void Dropdown::RefreshShownValue() {
    // Null when there are no options; the caption text is then emptied and the caption image
    // switched off.
    const DropdownOption* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                      ? &options[static_cast<size_t>(value_)]
                                      : nullptr;
    if (SceneObject* o = gameObject().Find(captionTextPath))
        if (auto* label = o->GetComponent<Label>()) label->SetText(shown ? shown->text : std::string{});
    if (SceneObject* o = gameObject().Find(captionImagePath)) {
        if (auto* image = o->GetComponent<Image>()) {
            image->sprite = shown ? shown->image : std::string{};
            image->SetEnabled(!image->sprite.empty());
        }
    }
}

std::vector<SceneObject*> Dropdown::Rows() const {
    SceneObject* l = list();
    return l ? l->Children() : std::vector<SceneObject*>{};
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    UIRect* own = gameObject().GetComponent<UIRect>();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!own || !canvas) {
        LogWarning("Dropdown '" + gameObject().Path() + "' cannot open: it needs a UIRect under a Canvas");
        return;
    }
    World& w = world();
    // Taken from the sorting canvas, because the sortingOrder of a nested canvas that does not
    // override sorting has no effect.
    const int order = canvas->sortingCanvas().sortingOrder + kListSortingOffset;
    Canvas* root = canvas->rootCanvas();

    // Made under the root canvas so that FillParent covers the whole surface and not just the
    // dropdown's own rect.
    SceneObject* blocker = w.CreateObject("Blocker", &root->gameObject());
    auto* blockerRect = blocker->AddComponent<UIRect>();
    blockerRect->FillParent();
    blockerRect->ignoreLayout = true;
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = order - 1;
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<DropdownItem>(*this, -1);
    open_.blocker.Reset(blocker);

    const float height = rowHeight > 0 ? rowHeight : own->Size().y;
    SceneObject* list = w.CreateObject(kListName, &gameObject());
    auto* listRect = list->AddComponent<UIRect>();
    listRect->ignoreLayout = true;
    listRect->anchorMin = {0, 0};
    listRect->anchorMax = {1, 0};
    listRect->pivot = {0.5f, 1};
    // The anchors span the dropdown's width, so a width delta of 0 matches it. Four options at
    // height 80 make a list 320 high.
    listRect->sizeDelta = {0, height * static_cast<float>(options.size())};
    // The list is first placed below and then measured: if the dropdown's lower edge is at 200, a
    // list 320 high would end at -120, under the canvas edge at 0, so it flips.
    if (listRect->WorldRect().y < root->rect().y) {  // no room below: open upwards
        listRect->anchorMin = {0, 1};
        listRect->anchorMax = {1, 1};
        listRect->pivot = {0.5f, 0};
    }
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = order;
    list->AddComponent<Image>()->color = listColor;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) MakeRow(*list, i, height);
    open_.list.Reset(list);
}

SceneObject* Dropdown::MakeRow(SceneObject& list, int index, float height) {
    const DropdownOption& option = options[static_cast<size_t>(index)];
    World& w = world();
    SceneObject* row = w.CreateObject("Item " + std::to_string(index) + ": " + option.text, &list);
    auto* rowRect = row->AddComponent<UIRect>();
    rowRect->anchorMin = {0, 1};
    rowRect->anchorMax = {1, 1};
    rowRect->pivot = {0.5f, 1};
    // Offsets run down from the list's top edge: at height 80, row 2 starts at -160.
    rowRect->anchoredPosition = {0, -height * static_cast<float>(index)};
    rowRect->sizeDelta = {0, height};
    row->AddComponent<Image>()->color = index == value_ ? selectedRowColor : rowColor;
    row->AddComponent<DropdownItem>(*this, index);

    float textLeft = kTextInset;
    if (!option.image.empty()) {
        // At height 80 the picture is 64 square with 8 units around it, and the text starts at 80.
        // The max keeps the side from going negative in rows lower than the inset.
        const float side = std::max(height - kTextInset, 0.0f);
        SceneObject* picture = w.CreateObject("Image", row);
        auto* pictureRect = picture->AddComponent<UIRect>();
        pictureRect->anchorMin = pictureRect->anchorMax = {0, 0.5f};
        pictureRect->pivot = {0, 0.5f};
        pictureRect->anchoredPosition = {kTextInset / 2, 0};
        pictureRect->sizeDelta = {side, side};
        auto* image = picture->AddComponent<Image>();
        image->sprite = option.image;
        image->raycastTarget = false;
        textLeft = kTextInset + side;
    }
    SceneObject* text = w.CreateObject("Label", row);
    auto* textRect = text->AddComponent<UIRect>();
    textRect->FillParent();
    // Inset from the left by textLeft and from the right by half the inset.
    textRect->sizeDelta = {-(textLeft + kTextInset / 2), 0};
    // The shift makes up for the uneven insets, as the rect shrinks about its centre. In a row 300
    // wide with textLeft 80, the text is 212 wide and moves 36 right, so it runs from 80 to 292.
    textRect->anchoredPosition = {(textLeft - kTextInset / 2) / 2, 0};
    auto* label = text->AddComponent<Label>(option.text);
    label->fontSize = fontSize;
    label->font = font;
    label->color = textColor;
    label->alignment = Alignment::MiddleLeft;
    return row;
}

void Dropdown::Hide() {
    for (ObjectRef* ref : {&open_.list, &open_.blocker}) {
        if (SceneObject* o = ref->Get()) {
            // Destruction waits for the end of a step: until then the list must not take presses.
            o->SetActive(false);
            world().Destroy(o);
        }
        // Emptied at once, so a second Hide before the objects are gone finds nothing to destroy
        // again.
        ref->Reset();
    }
}

}  // namespace qm
