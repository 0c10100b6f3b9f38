#include "ui/SaveNoticePanel.h"
#include "engine/World.h"

#include "state/DataManager.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"

namespace qm {

void SaveNoticePanel::Start() {
    std::string shown;
    if (const DataManager* dm = world().Single<DataManager>()) {
        for (const std::string& notice : dm->SaveNotices()) shown += (shown.empty() ? "" : "\n\n") + notice;
    }
    if (shown.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (Label* label = text.Get()) label->SetText(shown);
}

void SaveNoticePanel::Close() { gameObject().SetActive(false); }

}  // namespace qm
