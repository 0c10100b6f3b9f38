// Readers of the daily reward calendar and its tiles, and the calls their buttons bind.

#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "services/DailyDay.h"
#include "services/DailyRewardPopup.h"

#include "engine/Button.h"
#include "engine/Label.h"

namespace qm {

void RegisterDailyReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    RegisterFieldReader<DailyRewardPopup>(context.registry, context.links, "DailyRewardPopup");
    RegisterFieldReader<DailyDay>(context.registry, context.links, "DailyDay");

    SceneActions& actions = context.actions;
    actions.Register<DailyRewardPopup>("DailyRewardPopup.Show",
                                       [](DailyRewardPopup& p, const Json&) { p.Show(); });
    actions.Register<DailyRewardPopup>("DailyRewardPopup.ClaimDaily",
                                       [](DailyRewardPopup& p, const Json&) { p.ClaimDaily(); });
}

}  // namespace qm
