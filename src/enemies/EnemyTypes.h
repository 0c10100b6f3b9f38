#pragma once
// The zombie kinds. Only the first four have a template and are ever spawned; the rest exist as
// values only (their facing rule still knows them).

#include <cstdint>
#include <string_view>

namespace qm {

enum class enemyTypes : int32_t {
    walk = 0,
    crawl = 1,
    big = 2,
    boss = 3,
    bloober = 4,
    bomber = 5,
    shooter = 6,
    spawner = 7,
    spawnerinsect = 8,
};

/// The kind of a wave plan key: "z1", "z2", "z3", "b1", compared exactly; any other text walks.
constexpr enemyTypes EnemyTypeFromKey(std::string_view key) {
    if (key == "z2") return enemyTypes::crawl;
    if (key == "z3") return enemyTypes::big;
    if (key == "b1") return enemyTypes::boss;
    return enemyTypes::walk;
}

/// Lower-case name of a kind, as the state dump shows it.
constexpr std::string_view EnemyTypeName(enemyTypes type) {
    switch (type) {
        case enemyTypes::walk:
            return "walk";
        case enemyTypes::crawl:
            return "crawl";
        case enemyTypes::big:
            return "big";
        case enemyTypes::boss:
            return "boss";
        case enemyTypes::bloober:
            return "bloober";
        case enemyTypes::bomber:
            return "bomber";
        case enemyTypes::shooter:
            return "shooter";
        case enemyTypes::spawner:
            return "spawner";
        case enemyTypes::spawnerinsect:
            return "spawnerinsect";
    }
    return "unknown";
}

}  // namespace qm
