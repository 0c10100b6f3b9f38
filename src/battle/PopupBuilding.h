#pragma once
// The building details popup: the building's kind, picture and level, and a destroy button.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <vector>

namespace qm {

class Image;
class Label;
class Building;

class PopupBuilding : public ComponentOf<PopupBuilding> {
public:
    Handle<Building> node;
    Handle<Label> textTitle;
    Handle<Label> textLevel;
    Handle<Image> icon;
    /// Picture names, by the index of the kind in `buildings`.
    std::vector<std::string> icons;
    ObjectRef containerStats;
    ObjectRef destroyTemplate;
    std::vector<std::string> buildings{"Crafter", "Tower"};
    bool isDisplaying = false;

    template <typename V>
    static void Fields(V& v) {
        v.Link("textTitle", &PopupBuilding::textTitle);
        v.Link("textLevel", &PopupBuilding::textLevel);
        v.Link("icon", &PopupBuilding::icon);
        v.Value("icons", &PopupBuilding::icons);
        v.Link("containerStats", &PopupBuilding::containerStats);
        v.Template("destroyTemplate", &PopupBuilding::destroyTemplate);
        v.Value("buildings", &PopupBuilding::buildings);
    }

    void Init(Building* shown);
    void DeleteNode();
    void Close();
    /// Each time it is shown: the popup open sound.
    void OnEnable() override;
};

}  // namespace qm
