/*
 * Fills a GameMaster from the text of a configuration document and looks entries up in it.
 * ParseData has the text read into a JSON tree, then runs one Read method per section, all sharing
 * a Source with the `game_data` members, the root path and the host. Small helpers check each
 * value's kind and throw ConfigError with its path, while a few document-level faults make
 * ParseData return false. Sections are written straight into the fields and the saved state, so a
 * failed parse leaves the earlier sections already replaced. The Find methods return pointers into
 * the lists, which the next parse rebuilds.
 */
#include "data/GameMaster.h"

#include "data/ConfigError.h"
#include "data/ConfigJsonReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// A position in the document, rendered only when something goes wrong. Schema keys print bare,
// keys that are data (wave numbers, ids, types) print quoted, elements as [i].
struct Path {
    enum class Kind { Key, DataKey, Index };
    // Borrowed, like the characters behind `name`: a child path is usable just as long as its
    // parent and the document live. Paths are therefore built on the stack and passed down, not
    // stored.
    const Path* parent;
    Kind kind;
    std::string_view name;
    std::size_t index;

    Path Key(std::string_view key) const { return {this, Kind::Key, key, 0}; }
    Path DataKey(std::string_view key) const { return {this, Kind::DataKey, key, 0}; }
    Path At(std::size_t i) const { return {this, Kind::Index, {}, i}; }

    // Renders the parents first, then adds its own part. The third value of the first group of
    // wave 3 comes out as `game_data.waves_plan."3"[0][2]`.
    std::string Text() const {
        std::string out = parent ? parent->Text() : std::string();
        switch (kind) {
            case Kind::Key:
                // The root has nothing before it, so "game_data" gets no leading dot.
                if (!out.empty()) out += '.';
                out += name;
                break;
            case Kind::DataKey:
                out += '.';
                // Dumping the key as JSON adds the quotes and escapes. The `replace` handler
                // matters because the default one throws on invalid UTF-8, and that exception
                // would take the place of the error being reported.
                out += Json(std::string(name)).dump(-1, ' ', false, Json::error_handler_t::replace);
                break;
            case Kind::Index:
                out += '[' + std::to_string(index) + ']';
                break;
        }
        return out;
    }
};

// Marked noreturn so that functions such as Number may end in a call to it without returning a
// value. The path is turned into text here, while its parents are still alive.
[[noreturn]] void Fail(const Path& path, std::string reason) {
    throw ConfigError(path.Text(), std::move(reason));
}

std::string KindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a flag";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "null";
    }
}

/// A value whose members are read by name must be an object.
const Json::object_t& Object(const Json& v, const Path& path) {
    if (!v.is_object()) Fail(path, "expected an object, found " + KindName(v));
    // Refers into the document tree, so nothing is copied, and it is valid while the tree lives.
    return v.get_ref<const Json::object_t&>();
}

// A linear scan in document order, so the first of several equal names wins. Null means the key is
// absent; a member whose value is JSON null is found, and the reader of that value then decides
// what to make of it.
const Json* Find(const Json::object_t& members, std::string_view key) {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

// The error names the missing key itself, such as `game_data.map`, and not just the object that
// lacks it.
const Json& Required(const Json::object_t& members, const Path& path, std::string_view key) {
    const Json* v = Find(members, key);
    if (!v) Fail(path.Key(key), "required key is missing");
    return *v;
}

// Whole numbers past 16,777,216 may not fit a float exactly: 16777217 becomes 16777216. The signed
// and unsigned cases are kept apart so that neither passes through a double on the way.
float Number(const Json& v, const Path& path) {
    // Each kind narrows to float in one rounding step.
    switch (v.type()) {
        case Json::value_t::number_float:
            return static_cast<float>(v.get<double>());
        case Json::value_t::number_integer:
            return static_cast<float>(v.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return static_cast<float>(v.get<std::uint64_t>());
        default:
            Fail(path, "expected a number, found " + KindName(v));
    }
}

/// Toward zero; values beyond the int range saturate instead of being undefined.
int Truncate(float f) {
    // 2147483648 is 2^31, the first float above the int range; the next float below it,
    // 2147483520, converts normally. The lower limit is tested with `<` because -2147483648 is
    // itself a valid int.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    // NaN fails both comparisons above and is the one value unequal to itself. It has to be caught
    // before the cast, which is undefined for it.
    if (f != f) return 0;
    return static_cast<int>(f);
}

// Whole-number fields accept fractions, which are cut off: 7.9 reads as 7 and -7.9 as -7.
int Int(const Json& v, const Path& path) { return Truncate(Number(v, path)); }

std::string Text(const Json& v, const Path& path) {
    if (!v.is_string()) Fail(path, "expected a text, found " + KindName(v));
    return v.get<std::string>();
}

// No conversion takes place: neither 1 nor the text "true" passes for a flag.
bool Flag(const Json& v, const Path& path) {
    if (!v.is_boolean()) Fail(path, "expected a flag (true or false), found " + KindName(v));
    return v.get<bool>();
}

// This and the three readers below separate two errors under the same path: a key that is missing,
// and a key whose value has the wrong kind.
float NumberAt(const Json::object_t& members, const Path& path, std::string_view key) {
    return Number(Required(members, path, key), path.Key(key));
}
int IntAt(const Json::object_t& members, const Path& path, std::string_view key) {
    return Int(Required(members, path, key), path.Key(key));
}
std::string TextAt(const Json::object_t& members, const Path& path, std::string_view key) {
    return Text(Required(members, path, key), path.Key(key));
}
bool FlagAt(const Json::object_t& members, const Path& path, std::string_view key) {
    return Flag(Required(members, path, key), path.Key(key));
}
// Absence gives an empty text, but a key that is present must hold one: `"badge": null` is an
// error and does not count as absent. OptionalNumberAt treats numbers the same way, with 0 for an
// absent key.
std::string OptionalTextAt(const Json::object_t& members, const Path& path, std::string_view key) {
    const Json* v = Find(members, key);
    return v ? Text(*v, path.Key(key)) : std::string();
}
float OptionalNumberAt(const Json::object_t& members, const Path& path, std::string_view key) {
    const Json* v = Find(members, key);
    return v ? Number(*v, path.Key(key)) : 0.0f;
}

/// Elements of an array. A number, text, flag or null has none; an object is the wrong container.
template <typename F>
void ForEachElement(const Json& v, const Path& path, F&& f) {
    if (v.is_object()) Fail(path, "expected an array, found an object");
    if (!v.is_array()) return;
    const auto& elements = v.get_ref<const Json::array_t&>();
    // The element's path is a temporary that lasts for this one call, so the callback may build
    // child paths on it but must not keep it.
    for (std::size_t i = 0; i < elements.size(); ++i) f(elements[i], path.At(i));
}

/// Members of a keyed object, names being data. A number, text, flag or null has none; an array is
/// the wrong container.
template <typename F>
void ForEachMember(const Json& v, const Path& path, F&& f) {
    if (v.is_array()) Fail(path, "expected an object, found an array");
    if (!v.is_object()) return;
    // Repeated names are passed on each time they occur, since the tree keeps duplicates. A
    // callback that needs unique names has to check for itself.
    for (const auto& [name, value] : v.get_ref<const Json::object_t&>()) f(name, value, path.DataKey(name));
}

/// A decimal integer with optional sign and surrounding white space, as wave numbers are written.
int WaveNumber(std::string_view text, const Path& path) {
    // The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
    // return.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Tested after the sign is removed, so a lone "-" is refused along with an empty or blank
    // name.
    if (text.empty()) Fail(path, "wave number is not an integer");
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') Fail(path, "wave number is not an integer");
        value = value * 10 + (c - '0');
        // Checked at each digit, so a long row of digits stops here well before the 64-bit value
        // could overflow. Exactly 2^31 still passes, as it is needed for the lowest int.
        if (value > std::int64_t{1} << 31) Fail(path, "wave number does not fit a 32-bit integer");
    }
    if (negative) value = -value;
    // Decides the one case left open by the loop: "-2147483648" fits and is accepted, while
    // "2147483648" is one too large.
    if (value > std::numeric_limits<int>::max()) Fail(path, "wave number does not fit a 32-bit integer");
    return static_cast<int>(value);
}

// Returns a reference into the saved state, so what a caller appends becomes part of the save.
template <typename T>
std::vector<T>& EnsureList(NullableList<T>& list) {
    if (!list) list.emplace();  // a state that skipped the repair pass; treat a null list as empty
    return *list;
}

}  // namespace

// What the section readers share during one ParseData call. It holds references to that call's
// document, path and host and must not outlive it.
struct GameMaster::Source {
    const Json::object_t& gd;
    const Path& root;
    ConfigParseHost& host;
};

// Settings, and the starting currencies of a state made on this start.
void GameMaster::ReadSettings(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    ConfigParseHost& host = source.host;
    SaveData& save = source.host.Data();
    // Without this section the settings of an earlier document stay, and the first-start flag
    // stays set for a later document to use.
    if (const Json* s = Find(gd, "settings")) {
        const Path p = root.Key("settings");
        const auto& m = Object(*s, p);
        // Read in document order (argument evaluation order is unspecified).
        const float gold = NumberAt(m, p, "starting_gold");
        const float gems = NumberAt(m, p, "starting_gems");
        const float buildTime = NumberAt(m, p, "tower_build_time");
        const float rewardTimer = NumberAt(m, p, "reward_timer");
        const bool goldShow = FlagAt(m, p, "reward_gold_show");
        const bool gemsShow = FlagAt(m, p, "reward_gems_show");
        const bool refillShow = FlagAt(m, p, "reward_refill_show");
        const bool ingameRefillShow = FlagAt(m, p, "ingame_refill_show");
        settings.emplace(gold, gems, buildTime, rewardTimer, goldShow, gemsShow, refillShow,
                         ingameRefillShow);
        // The flag is cleared once the currencies are taken, so that a second document does not
        // reset money and gems again.
        if (host.OverwriteStart()) {
            save.money = settings->start_money;
            save.gems = settings->start_gems;
            host.OverwriteStart() = false;
        }
    }
}

// Maps.
void GameMaster::ReadMaps(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    // Besides dropping the old maps this restarts the numbering, which is derived from the list's
    // size.
    levelsData.clear();
    {
        const Path p = root.Key("map");
        ForEachElement(Required(gd, root, "map"), p, [&](const Json& e, const Path& ep) {
            const auto& m = Object(e, ep);
            const std::string terrain = TextAt(m, ep, "terrain");
            // The comparison is exact: "winter" gives 1, "desert" gives 2, and "Winter" with a
            // capital falls through to 0.
            const int background = terrain == "winter" ? 1 : terrain == "desert" ? 2 : 0;
            const float gemChance = OptionalNumberAt(m, ep, "battle_gems_chance");
            std::string name = TextAt(m, ep, "name");
            // The size before insertion plus one gives the position: the first map gets 1, the
            // second 2.
            levelsData.emplace_back(static_cast<int>(levelsData.size()) + 1, std::move(name), background,
                                    gemChance);
        });
    }
}

// Zombie values and wave gold.
void GameMaster::ReadWaves(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    // Optional, and not cleared when absent: the values of an earlier parse then remain in force.
    if (const Json* w = Find(gd, "waves")) {
        const Path p = root.Key("waves");
        const auto& m = Object(*w, p);
        // Collected in a local list, and handed over after all 18 numbers have been read. An error
        // in this section therefore leaves the previous wave values whole.
        std::vector<float> gold;
        const Path gp = p.Key("waves_gold");
        ForEachElement(Required(m, p, "waves_gold"), gp,
                       [&](const Json& e, const Path& ep) { gold.push_back(Number(e, ep)); });
        auto n = [&](std::string_view key) { return NumberAt(m, p, key); };
        // Declarators in one declaration are initialized from left to right, so the first missing
        // key in this order is the one reported.
        const float z1b = n("z1_base"), z1r = n("z1_rate"), z1lo = n("z1_min_speed"),
                    z1hi = n("z1_max_speed");
        const float z2b = n("z2_base"), z2r = n("z2_rate"), z2lo = n("z2_min_speed"),
                    z2hi = n("z2_max_speed");
        const float z3b = n("z3_base"), z3r = n("z3_rate"), z3lo = n("z3_min_speed"),
                    z3hi = n("z3_max_speed");
        const float b1b = n("b1_base"), b1r = n("b1_rate"), b1lo = n("b1_min_speed"),
                    b1hi = n("b1_max_speed");
        const float lo = n("min_speed"), hi = n("max_speed");
        wavesData.emplace(z1b, z1r, z1lo, z1hi, z2b, z2r, z2lo, z2hi, z3b, z3r, z3lo, z3hi, b1b, b1r, b1lo,
                          b1hi, lo, hi, std::move(gold));
    }
}

// Store packs.
void GameMaster::ReadInApps(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    // Cleared even when the section is absent, so a document without packs ends up with none and
    // does not inherit the previous ones.
    inApps.clear();
    if (const Json* ia = Find(gd, "inapps")) {
        ForEachMember(*ia, root.Key("inapps"), [&](const std::string& id, const Json& v, const Path& ep) {
            const auto& m = Object(v, ep);
            // The three texts may be left out and are then empty, but "gems" and "gold" are
            // required. A pack that gives just one of them still has to list the other as 0.
            std::string title = OptionalTextAt(m, ep, "title");
            std::string badge = OptionalTextAt(m, ep, "badge");
            std::string icon = OptionalTextAt(m, ep, "icon");
            const int gems = IntAt(m, ep, "gems");
            const int gold = IntAt(m, ep, "gold");
            inApps.emplace_back(id, std::move(title), std::move(icon), gems, gold, std::move(badge));
        });
    }
}

// Upgrades; every configured type gets a saved level.
void GameMaster::ReadUpgrades(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    SaveData& save = source.host.Data();
    upgradesData.clear();
    if (const Json* up = Find(gd, "upgrades")) {
        // Levels already in the save are kept and new types are appended to them; nothing is
        // removed, so a type dropped from the document keeps its saved level.
        auto& levels = EnsureList(save.upgradeData);
        ForEachMember(
            *up, root.Key("upgrades"), [&](const std::string& category, const Json& cv, const Path& cp) {
                // The section is nested twice: the outer names are categories, the inner ones
                // upgrade types. A category without members adds nothing.
                ForEachMember(cv, cp, [&](const std::string& type, const Json& v, const Path& ep) {
                    const auto& m = Object(v, ep);
                    std::string name = TextAt(m, ep, "upgrade_name");
                    std::string desc = TextAt(m, ep, "description");
                    const float start = NumberAt(m, ep, "start");
                    const float step = NumberAt(m, ep, "step");
                    const float max = NumberAt(m, ep, "max");
                    std::string unit = TextAt(m, ep, "currency");
                    const int priceStart = IntAt(m, ep, "price_start_index");
                    const int priceStep = IntAt(m, ep, "price_step_index");
                    const bool gems = FlagAt(m, ep, "gems");
                    upgradesData.emplace_back(type, category, std::move(name), std::move(desc),
                                              std::move(unit), priceStart, priceStep, start, step, max, gems);
                    // The saved type may itself be null, so it is tested before being compared.
                    // Types are matched without their category: one listed in two categories gives
                    // two upgrades but shares a single saved level.
                    const bool known = std::any_of(levels.begin(), levels.end(), [&](const UpgradeData& u) {
                        return u.upgradeType && *u.upgradeType == type;
                    });
                    // Starts at level 0. Since `levels` is searched afresh for each upgrade, a
                    // repeated type finds this entry and is not added twice.
                    if (!known) levels.push_back(UpgradeData{type, 0});
                });
            });
    }
}

// Tower start level unlocks; a document without them is rejected here.
bool GameMaster::ReadTowerLevelUpgrades(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    towerLevelUpgrades.clear();
    const Json* tlu = Find(gd, "tower_level_upgrades");
    // Reported by returning false, not by throwing as Required does, and ParseData stops there. An
    // empty array is accepted, since the key alone is tested.
    if (!tlu) return false;
    ForEachElement(*tlu, root.Key("tower_level_upgrades"),
                   [&](const Json& e, const Path& ep) { towerLevelUpgrades.push_back(Int(e, ep)); });
    return true;
}

// Price tables.
void GameMaster::ReadPriceTables(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    // Both price tables are emptied first and are optional, so a missing one ends up empty. The
    // first keeps fractions as floats, the second is cut to whole numbers.
    upgradeCost.clear();
    if (const Json* pr = Find(gd, "upgrade_prices")) {
        ForEachElement(*pr, root.Key("upgrade_prices"),
                       [&](const Json& e, const Path& ep) { upgradeCost.push_back(Number(e, ep)); });
    }
    upgradeGems.clear();
    if (const Json* pr = Find(gd, "upgrade_gems_prices")) {
        ForEachElement(*pr, root.Key("upgrade_gems_prices"),
                       [&](const Json& e, const Path& ep) { upgradeGems.push_back(Int(e, ep)); });
    }
}

// Powerups; free ones are unlocked at once.
void GameMaster::ReadPowerups(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    SaveData& save = source.host.Data();
    powerupData.clear();
    {
        // Fetched before the loop, so even a document without free powerups leaves the saved list
        // non-null.
        auto& unlocked = EnsureList(save.powerupUnlocked);
        ForEachMember(
            Required(gd, root, "powerups"), root.Key("powerups"),
            [&](const std::string& type, const Json& v, const Path& ep) {
                const auto& m = Object(v, ep);
                std::string name = TextAt(m, ep, "name");
                std::string desc = TextAt(m, ep, "description");
                const float cost = NumberAt(m, ep, "cost");
                // The reference points into the list and is used before the next insertion, which
                // may move the elements.
                const Powerup& made = powerupData.emplace_back(type, std::move(name), std::move(desc), cost);
                // The search keeps an unlock from being stored again at each start, when the same
                // document is parsed over the same save.
                if (made.IsFree() && std::find(unlocked.begin(), unlocked.end(), type) == unlocked.end()) {
                    unlocked.push_back(type);
                }
            });
    }
}

// Wave plans, sorted by wave number; equal numbers keep document order.
void GameMaster::ReadWavePlans(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    wavePlan.clear();
    ForEachMember(
        Required(gd, root, "waves_plan"), root.Key("waves_plan"),
        [&](const std::string& name, const Json& v, const Path& wp) {
            // A plan that is a number, text, flag or null yields no groups and is still stored.
            // Parsing accepts it, and ConfigPlayability reports it as a wave without zombies.
            std::vector<WaveData> groups;
            ForEachElement(v, wp, [&](const Json& g, const Path& gp) {
                // The group itself is an element, so the container check in ForEachElement does
                // not cover it. Anything else that is not an array counts as size 0 and fails the
                // next test with "found 0".
                if (g.is_object()) Fail(gp, "expected an array, found an object");
                const std::size_t size = g.is_array() ? g.size() : 0;
                if (size < 3) {
                    Fail(gp, "a group needs 3 elements (angle, kind, amount), found " + std::to_string(size));
                }
                // Elements after the third are ignored. The values are read in order, so `[90,
                // "z1", 5]` becomes five z1 zombies at 90 degrees.
                const float angle = Number(g[0], gp.At(0));
                std::string kind = Text(g[1], gp.At(1));
                const int amount = Int(g[2], gp.At(2));
                groups.emplace_back(angle, std::move(kind), amount);
            });
            // The wave number is checked after the groups, so an error inside a group is reported
            // ahead of a bad number.
            wavePlan.emplace_back(WaveNumber(name, wp), std::move(groups));
        });
    // Names that differ as text can give the same number, such as "3" and "03". Stability puts the
    // earlier one first, and that is the one FindWavePlan returns.
    std::stable_sort(wavePlan.begin(), wavePlan.end(),
                     [](const WavePlan& a, const WavePlan& b) { return a.level < b.level; });
}

// Daily rewards.
void GameMaster::ReadDailyRewards(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    dailyRewards.clear();
    ForEachElement(Required(gd, root, "daily_rewards"), root.Key("daily_rewards"),
                   [&](const Json& e, const Path& ep) {
                       const auto& m = Object(e, ep);
                       // Both keys are optional: `{"gems": 5}` is a day with 5 gems and 0 gold.
                       const float gems = OptionalNumberAt(m, ep, "gems");
                       const float gold = OptionalNumberAt(m, ep, "gold");
                       dailyRewards.emplace_back(gems, gold);
                   });
}

// Quests; a step that rewards neither gems nor gold is dropped, and so is a quest left without
// steps (it has no goal to show or reach).
void GameMaster::ReadQuests(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    quests.clear();
    ForEachMember(Required(gd, root, "quests"), root.Key("quests"),
                  [&](const std::string& id, const Json& v, const Path& qp) {
                      const auto& m = Object(v, qp);
                      std::vector<QuestStep> steps;
                      const Path sp = qp.Key("steps");
                      ForEachElement(Required(m, qp, "steps"), sp, [&](const Json& s, const Path& ep) {
                          const auto& sm = Object(s, ep);
                          // Presence of the key picks the reward, and gems win when both are
                          // there. The chosen key then also names the amount: `{"goal": 10,
                          // "gold": 50}` pays 50 gold at 10.
                          const char* kind = Find(sm, "gems") ? "gems" : Find(sm, "gold") ? "gold" : nullptr;
                          // Leaves before "goal" is read, so a step without a reward may also lack
                          // its goal without causing an error.
                          if (!kind) return;
                          const float goal = NumberAt(sm, ep, "goal");
                          const float amount = NumberAt(sm, ep, kind);
                          steps.emplace_back(goal, kind, amount);
                      });
                      // Read before the empty test, so a quest that is about to be dropped must
                      // still have a valid description.
                      std::string desc = TextAt(m, qp, "description");
                      if (steps.empty()) return;
                      quests.emplace_back(id, std::move(desc), std::move(steps));
                  });
}

// Base expansions.
void GameMaster::ReadExpansions(const Source& source) {
    const Json::object_t& gd = source.gd;
    const Path& root = source.root;
    baseCosts.clear();
    barricadeCosts.clear();
    // Each part of this section is optional. Missing cost lists end up empty, but a missing
    // "base_expansion_after_wave" leaves the minimum wave at its former value.
    if (const Json* ex = Find(gd, "expansions")) {
        const Path p = root.Key("expansions");
        const auto& m = Object(*ex, p);
        if (const Json* v = Find(m, "base_expansion_after_wave")) {
            baseExpansionMinWave = Int(*v, p.Key("base_expansion_after_wave"));
        }
        if (const Json* v = Find(m, "base_expansion")) {
            ForEachElement(*v, p.Key("base_expansion"),
                           [&](const Json& e, const Path& ep) { baseCosts.push_back(Int(e, ep)); });
        }
        if (const Json* v = Find(m, "barricade_expansion")) {
            ForEachElement(*v, p.Key("barricade_expansion"),
                           [&](const Json& e, const Path& ep) { barricadeCosts.push_back(Int(e, ep)); });
        }
    }
}

// Returns false for text that is not JSON, a document without "game_data" or one without tower
// unlocks; a wrong or missing value inside a section throws ConfigError instead. Callers have to
// handle both. `falseReason` may be null, and it is left untouched when an exception is thrown.
bool GameMaster::ParseData(const std::string& data, ConfigParseHost& host, std::string* falseReason) {
    auto reject = [&](std::string reason) {
        if (falseReason) *falseReason = std::move(reason);
        return false;
    };

    ConfigJsonReader::Result read = ConfigJsonReader::Read(data);
    if (!read.document) return reject("document: not valid JSON: " + read.error);
    const Json& doc = *read.document;
    // The root is tested here and not through Object(), so an array or a plain number at the top
    // gives false and no exception.
    const Json* gameData =
        doc.is_object() ? Find(doc.get_ref<const Json::object_t&>(), "game_data") : nullptr;
    if (!gameData) return reject("document: not a JSON object with a member \"game_data\"");
    const Path root{nullptr, Path::Kind::Key, "game_data", 0};
    const Json::object_t& gd = Object(*gameData, root);
    // Built once and lent to each reader. `read`, which owns the tree, stays in scope until the
    // function ends, so the references hold.
    const Source source{gd, root, host};

    // The order decides which error is reported when there are several. It also decides what a
    // rejection leaves behind: settings to upgrades are already new, while prices to expansions
    // still hold the previous parse.
    ReadSettings(source);
    ReadMaps(source);
    ReadWaves(source);
    ReadInApps(source);
    ReadUpgrades(source);
    if (!ReadTowerLevelUpgrades(source))
        return reject("game_data.tower_level_upgrades: missing; the document is rejected");
    ReadPriceTables(source);
    ReadPowerups(source);
    ReadWavePlans(source);
    ReadDailyRewards(source);
    ReadQuests(source);
    ReadExpansions(source);

    // The map to play, unless one was chosen before.
    if (!host.CurLevel()) {
        // An empty list is an error just when a map has to be picked. With a map chosen earlier
        // the parse succeeds, and ConfigPlayability then reports the missing maps.
        if (levelsData.empty()) Fail(root.Key("map"), "no map to play: the list is empty");
        host.CurLevel() = levelsData.front();
    }
    // Removes a reason left in the caller's string by an earlier document, so an empty text goes
    // with a true result.
    if (falseReason) falseReason->clear();
    return true;
}

// Null when the type is unknown, so callers have to test the result. If two categories hold the
// same type, the one read first is returned.
const Upgrade* GameMaster::FindUpgrade(std::string_view upgradeType) const {
    for (const auto& u : upgradesData) {
        if (u.upgradeType == upgradeType) return &u;
    }
    return nullptr;
}

Powerup* GameMaster::FindPowerup(std::string_view powerupType) {
    for (auto& p : powerupData) {
        if (p.powerupType == powerupType) return &p;
    }
    return nullptr;
}

// Shares the search above. Casting const away is harmless because the search changes nothing, and
// the result is const again on return.
const Powerup* GameMaster::FindPowerup(std::string_view powerupType) const {
    return const_cast<GameMaster*>(this)->FindPowerup(powerupType);
}

const QuestData* GameMaster::FindQuest(std::string_view id) const {
    for (const auto& q : quests) {
        if (q.id == id) return &q;
    }
    return nullptr;
}

const InApps* GameMaster::FindInApp(std::string_view id) const {
    for (const auto& p : inApps) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Searches by wave number and not by position, since plans may start at any number and have gaps.
// A wave without a plan gives null.
const WavePlan* GameMaster::FindWavePlan(int level) const {
    for (const auto& w : wavePlan) {
        if (w.level == level) return &w;
    }
    return nullptr;
}

}  // namespace qm
