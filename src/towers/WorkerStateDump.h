#pragma once
// The workers' member of the headless driver's `dump`:
//   "workers": { "count": 3, "Idle": 1, "Run": 2, "Pick": 0, "Drop": 0, "maxLoad": 2, "healthOnWay": 0,
//                "list": [ { "state": "Run", "target": "Tower", "load": 2, "loaded": true,
//                            "x": 1.5, "y": -2 }, ... ] }
// Only workers on the field are listed; nothing is written without a worker spawner.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class WorkerStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"workers"};
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
