#pragma once
// One quest: its id is also the name of the progress counter it follows.

#include "data/ConfigRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace qm {

struct QuestData {
    std::string id;
    std::string desc;
    std::vector<QuestStep> steps;

    QuestData(std::string id_, std::string desc_, std::vector<QuestStep> steps_)
        : id(std::move(id_)), desc(std::move(desc_)), steps(std::move(steps_)) {}
};

}  // namespace qm
