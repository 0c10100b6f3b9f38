#pragma once
// The quest panel: one cell per configured quest, built the first time the panel is shown. Each
// showing checks the quests, takes the mark off the quest button and redraws every cell.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <vector>

namespace qm {

class Animator;
class QuestCell;

class QuestMenu : public ComponentOf<QuestMenu> {
public:
    ObjectRef container;
    ObjectRef questTemplate;
    std::vector<Handle<QuestCell>> cells;
    Handle<Animator> animator;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&QuestMenu::animator, PanelAnimation{0.2f, false, false, true});
        v.Link("container", &QuestMenu::container);
        v.Template("questTemplate", &QuestMenu::questTemplate);
    }

    void OnEnable() override;

    /// The quest button: opens the panel.
    void Show();
    /// Closes with the panel's animation (at once without one).
    void Close();
    /// Builds the cells anew, one per quest in configuration order.
    void Setup();
    /// Redraws the cells of that quest, or every cell for "".
    void ResetData(const std::string& questId);
    /// ResetData while the panel is shown.
    void UpdateData(const std::string& questId);
    bool IsShown() const { return gameObject().activeInHierarchy(); }

private:
    bool setupDone_ = false;
};

}  // namespace qm
