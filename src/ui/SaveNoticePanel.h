#pragma once
// The small panel that tells the player, once the battle is up, what start-up found wrong with the
// save file: a file set aside (naming the kept copy), one that may not be read, or a data folder
// that cannot be written; after an import, where the replaced save is kept. Hidden when there is nothing to tell; its button closes it.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Label;

class SaveNoticePanel : public ComponentOf<SaveNoticePanel> {
public:
    Handle<Label> text;

    template <typename V>
    static void Fields(V& v) {
        v.Link("text", &SaveNoticePanel::text);
    }

    void Start() override;
    void Close();
};

}  // namespace qm
