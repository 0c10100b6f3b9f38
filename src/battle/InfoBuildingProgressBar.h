/*
 * Shows a fill share and two caption numbers that the caller passes separately, so keeping bar and
 * text in step is the caller's job; an unset link is skipped.
 */
#pragma once
// A small filled bar with a "{0}/{1}" caption.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Image;
class Label;

class InfoBuildingProgressBar : public ComponentOf<InfoBuildingProgressBar> {
public:
    Handle<Image> fill;
    Handle<Label> fillValue;

    template <typename V>
    static void Fields(V& v) {
        v.Link("fill", &InfoBuildingProgressBar::fill);
        v.Link("fillValue", &InfoBuildingProgressBar::fillValue);
    }

    void Set(float fillAmount, float storage, float maxValue);
};

}  // namespace qm
