// Readers of the start-up notices' scene components and the calls their buttons bind.

#include "ui/SaveNoticePanel.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

#include "engine/Label.h"

namespace qm {

void RegisterNoticeReaders(ReaderContext& context) {
    RegisterFieldReader<SaveNoticePanel>(context.registry, context.links, "SaveNoticePanel");
    context.actions.Register<SaveNoticePanel>("SaveNoticePanel.Close",
                                              [](SaveNoticePanel& p, const nlohmann::ordered_json&) { p.Close(); });
}

}  // namespace qm
