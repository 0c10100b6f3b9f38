#pragma once
// One info row of the upgrade popups: a title, the value before and after, and a level badge.

#include "engine/FieldTable.h"
#include "engine/Handle.h"

#include <optional>
#include <string>

namespace qm {

class Label;

struct InfoPanel {
    ObjectRef root;
    Handle<Label> title;
    Handle<Label> prevStats;
    Handle<Label> newStats;
    ObjectRef lvlBadge;
    Handle<Label> lvlBadgeText;

    /// Named after the popup's row: "info1", "info1Title", ... (see FieldTable Group).
    template <typename V>
    static void Fields(V& v) {
        v.Link("", &InfoPanel::root);
        v.Link("Title", &InfoPanel::title);
        v.Link("PrevStats", &InfoPanel::prevStats);
        v.Link("NewStats", &InfoPanel::newStats);
        v.Link("LvlBadge", &InfoPanel::lvlBadge);
        v.Link("LvlBadgeText", &InfoPanel::lvlBadgeText);
    }

    /// Shows the row with these texts; the badge shows `badge`, or is hidden without one.
    void Show(const std::string& titleText, const std::string& before, const std::string& after,
              const std::optional<std::string>& badge) const;
    void Hide() const;
};

}  // namespace qm
