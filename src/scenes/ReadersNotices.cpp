// Readers of the start-up notices' scene components and the calls their buttons bind.

#include "ui/SaveNoticePanel.h"
#include "scenes/ComponentReaders.h"

#include "engine/Label.h"

namespace qm {

void RegisterNoticeReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    context.registry.Register("SaveNoticePanel", [&links](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        SaveNoticePanel& p = *o.AddComponent<SaveNoticePanel>();
        links.Component(p.text, f, "text", o);
        f.CheckAllUsed();
    });
    context.actions.Register<SaveNoticePanel>("SaveNoticePanel.Close",
                                              [](SaveNoticePanel& p, const nlohmann::ordered_json&) { p.Close(); });
}

}  // namespace qm
