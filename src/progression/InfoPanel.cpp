/*
 * Fills or hides a row through links that may be unset: a missing object or label is skipped and
 * the rest still shown.
 */
#include "progression/InfoPanel.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"

namespace qm {
namespace {

void SetShown(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void Write(const Handle<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void InfoPanel::Show(const std::string& titleText, const std::string& before, const std::string& after,
                     const std::optional<std::string>& badge) const {
    SetShown(root, true);
    Write(title, titleText);
    Write(prevStats, before);
    Write(newStats, after);
    // Switched on each call, so a badge from an earlier Show does not linger.
    SetShown(lvlBadge, badge.has_value());
    if (badge) Write(lvlBadgeText, *badge);
}

void InfoPanel::Hide() const { SetShown(root, false); }

}  // namespace qm
