#include "ui/SaveNoticePanel.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "state/SaveTransfer.h"

#include "engine/Label.h"
#include "engine/PopupStack.h"
#include "engine/SceneObject.h"

namespace qm {

void SaveNoticePanel::Start() {
    std::string shown;
    if (DataManager* dm = world().Single<DataManager>()) {
        std::vector<std::string> notices = dm->SaveNotices();
        // A save just imported: the player learns where the one it replaced is kept.
        if (std::string imported = dm->Transfer().TakeNotice(); !imported.empty()) notices.push_back(imported);
        for (const std::string& notice : notices) shown += (shown.empty() ? "" : "\n\n") + notice;
    }
    if (shown.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (Label* label = text.Get()) label->SetText(shown);
    // It opens by itself: hidden until its turn on the popup stack.
    gameObject().SetActive(false);
    PopupStack::RequestOpen(gameObject(), [self = ObjectRef(&gameObject())] {
        if (SceneObject* o = self.Get()) o->SetActive(true);
    });
}

void SaveNoticePanel::Close() { gameObject().SetActive(false); }

}  // namespace qm
