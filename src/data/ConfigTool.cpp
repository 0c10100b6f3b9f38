/*
 * Runs the `config` sub-commands: one parses documents into a single configuration root and saved
 * state and prints what came of it, the other lists a document's problems. RunConfigTool picks the
 * sub-command; RunParse reads the files and hands each text to ParseOnce, which folds the return
 * value and a thrown ConfigError into one outcome. The Write helpers then walk the root field by
 * field into a JsonWriter. Results go to `out` and diagnostics to `err`, so the output of a parse
 * can be piped into a JSON reader.
 */
#include "data/ConfigTool.h"

#include "data/SaveDataJson.h"
#include "data/SaveFile.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "data/ConfigCheck.h"
#include "data/ConfigError.h"
#include "data/JsonWriter.h"
#include "data/LocalParseHost.h"
#include "data/TextFile.h"

#include <iostream>

namespace qm {
namespace {

// Goes to `out` when help is asked for and to `err` after a usage mistake. Options and exit codes
// are spelled out by hand here, so a change in RunParse or RunCheck needs a matching edit.
constexpr const char* kUsage =
    "usage: qm-tool config parse DOC.json [DOC2.json ...] [--save FILE.dat] [--first-start]\n"
    "       qm-tool config check DOC.json\n"
    "\n"
    "parse  parses each document in order into one configuration and one saved state (as the\n"
    "       start-up fallback does) and prints the last parse as JSON. Exit code 0 when it\n"
    "       returned true, 1 when false, 2 on a malformed document.\n"
    "         --save FILE.dat  start from this save file instead of a default saved state\n"
    "         --first-start    set the first-start flag, as a newly made saved state does\n"
    "check  parses a document and reports, one per line with its JSON path, every problem the\n"
    "       game would trip over. Exit code 0 when there is none, 1 otherwise.\n";

// `writeOne` has to write exactly one JSON value per item; the writer tracks the commas between
// them. An empty list comes out as an empty array, not as null.
template <typename T, typename F>
void WriteList(JsonWriter& w, const std::vector<T>& list, F&& writeOne) {
    w.BeginArray();
    for (const auto& item : list) writeOne(item);
    w.EndArray();
}

// The fields are listed by hand, so a field added to Upgrade stays out of the output until it gets
// a line here. The same holds for the other Write helpers.
void WriteUpgrade(JsonWriter& w, const Upgrade& u) {
    w.BeginObject();
    w.Key("upgradeType").String(u.upgradeType);
    w.Key("upgradeCategory").String(u.upgradeCategory);
    w.Key("upgradeName").String(u.upgradeName);
    w.Key("upgradeDesc").String(u.upgradeDesc);
    w.Key("start").Float(u.start);
    w.Key("step").Float(u.step);
    w.Key("max").Float(u.max);
    w.Key("currency").String(u.currency);
    w.Key("price_start_index").Int(u.price_start_index);
    w.Key("price_step_index").Int(u.price_step_index);
    w.Key("gems").Bool(u.gems);
    w.EndObject();
}

// The four kinds stay flat keys, as in the record, instead of becoming nested objects. Key and
// Float return the writer, which allows the chained calls.
void WriteWaves(JsonWriter& w, const Waves& v) {
    w.BeginObject();
    w.Key("z1Base").Float(v.z1Base).Key("z1Rate").Float(v.z1Rate);
    w.Key("z1MinSpeed").Float(v.z1MinSpeed).Key("z1MaxSpeed").Float(v.z1MaxSpeed);
    w.Key("z2Base").Float(v.z2Base).Key("z2Rate").Float(v.z2Rate);
    w.Key("z2MinSpeed").Float(v.z2MinSpeed).Key("z2MaxSpeed").Float(v.z2MaxSpeed);
    w.Key("z3Base").Float(v.z3Base).Key("z3Rate").Float(v.z3Rate);
    w.Key("z3MinSpeed").Float(v.z3MinSpeed).Key("z3MaxSpeed").Float(v.z3MaxSpeed);
    w.Key("b1Base").Float(v.b1Base).Key("b1Rate").Float(v.b1Rate);
    w.Key("b1MinSpeed").Float(v.b1MinSpeed).Key("b1MaxSpeed").Float(v.b1MaxSpeed);
    w.Key("min_speed").Float(v.min_speed).Key("max_speed").Float(v.max_speed);
    w.Key("gold");
    WriteList(w, v.gold, [&](float g) { w.Float(g); });
    w.EndObject();
}

void WriteSettings(JsonWriter& w, const Settings& s) {
    w.BeginObject();
    w.Key("start_money").Float(s.start_money);
    w.Key("start_gems").Float(s.start_gems);
    w.Key("tower_build_time").Float(s.tower_build_time);
    w.Key("reward_timer").Float(s.reward_timer);
    w.Key("reward_gold_show").Bool(s.reward_gold_show);
    w.Key("reward_gems_show").Bool(s.reward_gems_show);
    w.Key("reward_refill_show").Bool(s.reward_refill_show);
    w.Key("ingame_refill_show").Bool(s.ingame_refill_show);
    w.EndObject();
}

void WriteLevel(JsonWriter& w, const Level& l) {
    w.BeginObject();
    w.Key("level").Int(l.level);
    w.Key("levelName").String(l.levelName);
    w.Key("background").Int(l.background);
    w.Key("battle_gems_change").Float(l.battle_gems_change);
    w.EndObject();
}

// Writes the root in whatever state the last parse left it, half-filled after a failed one. Each
// section's key is written even when its list is empty.
void WriteGameMaster(JsonWriter& w, const GameMaster& gm) {
    w.BeginObject();
    w.Key("levelsData");
    WriteList(w, gm.levelsData, [&](const Level& l) { WriteLevel(w, l); });
    w.Key("upgradesData");
    WriteList(w, gm.upgradesData, [&](const Upgrade& u) { WriteUpgrade(w, u); });
    w.Key("powerupData");
    WriteList(w, gm.powerupData, [&](const Powerup& p) {
        w.BeginObject();
        w.Key("powerupType").String(p.powerupType);
        w.Key("powerupName").String(p.powerupName);
        w.Key("powerupDesc").String(p.powerupDesc);
        w.Key("cost").Float(p.cost);
        w.Key("isActive").Bool(p.isActive);
        w.Key("isCooldown").Bool(p.isCooldown);
        w.EndObject();
    });
    w.Key("upgradeCost");
    WriteList(w, gm.upgradeCost, [&](float c) { w.Float(c); });
    w.Key("upgradeGems");
    WriteList(w, gm.upgradeGems, [&](int g) { w.Int(g); });
    w.Key("inApps");
    WriteList(w, gm.inApps, [&](const InApps& p) {
        w.BeginObject();
        w.Key("id").String(p.id);
        w.Key("title").String(p.title);
        w.Key("icon").String(p.icon);
        w.Key("gems").Int(p.gems);
        w.Key("gold").Int(p.gold);
        w.Key("badge").String(p.badge);
        w.EndObject();
    });
    w.Key("wavePlan");
    WriteList(w, gm.wavePlan, [&](const WavePlan& plan) {
        w.BeginObject();
        w.Key("level").Int(plan.level);
        w.Key("waveData");
        WriteList(w, plan.waveData, [&](const WaveData& g) {
            w.BeginObject();
            w.Key("angle").Float(g.angle);
            w.Key("enemyType").String(g.enemyType);
            w.Key("amount").Int(g.amount);
            w.EndObject();
        });
        w.EndObject();
    });
    w.Key("dailyRewards");
    WriteList(w, gm.dailyRewards, [&](const DailyReward& d) {
        w.BeginObject().Key("gems").Float(d.gems).Key("gold").Float(d.gold).EndObject();
    });
    w.Key("quests");
    WriteList(w, gm.quests, [&](const QuestData& q) {
        w.BeginObject();
        w.Key("id").String(q.id);
        w.Key("desc").String(q.desc);
        w.Key("steps");
        WriteList(w, q.steps, [&](const QuestStep& s) {
            w.BeginObject();
            w.Key("goal").Float(s.goal);
            w.Key("rewardType").String(s.rewardType);
            w.Key("amount").Float(s.amount);
            w.EndObject();
        });
        w.EndObject();
    });
    w.Key("towerLevelUpgrades");
    WriteList(w, gm.towerLevelUpgrades, [&](int t) { w.Int(t); });
    w.Key("wavesData");
    // The key is already out, so a value must follow in both branches or the JSON would be broken.
    // An unset optional therefore becomes null.
    if (gm.wavesData) {
        WriteWaves(w, *gm.wavesData);
    } else {
        w.Null();
    }
    w.Key("settings");
    if (gm.settings) {
        WriteSettings(w, *gm.settings);
    } else {
        w.Null();
    }
    w.Key("baseExpansionMinWave").Int(gm.baseExpansionMinWave);
    w.Key("baseCosts");
    WriteList(w, gm.baseCosts, [&](int c) { w.Int(c); });
    w.Key("barricadeCosts");
    WriteList(w, gm.barricadeCosts, [&](int c) { w.Int(c); });
    w.EndObject();
}

// ParseData answers in three ways, true, false or a thrown ConfigError, and the tool keeps them
// apart in its output and exit code.
enum class Outcome { True, False, Error };

// `message` holds the reason given by ParseData or the text of the exception.
struct ParseRun {
    Outcome outcome = Outcome::Error;
    std::string message;
};

// Changes `gm` and `host` in place. Steps done before a fault stay done, so the next document
// starts from that partial state. An exception other than ConfigError passes through to the
// caller.
ParseRun ParseOnce(GameMaster& gm, LocalParseHost& host, const std::string& text) {
    ParseRun run;
    try {
        std::string reason;
        run.outcome = gm.ParseData(text, host, &reason) ? Outcome::True : Outcome::False;
        run.message = reason;
    } catch (const ConfigError& e) {
        run.outcome = Outcome::Error;
        run.message = e.what();
    }
    return run;
}

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::True:
            return "true";
        case Outcome::False:
            return "false";
        default:
            return "error";
    }
}

// Returns the exit code 2, so that callers can report and leave in one statement.
int UsageError(std::ostream& err, const std::string& what) {
    err << "qm-tool config: " << what << "\n" << kUsage;
    return 2;
}

// Options and documents may be mixed in any order; the documents keep their relative order, which
// matters because each is parsed on top of the previous result.
int RunParse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> docs;
    std::string savePath;
    bool firstStart = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--first-start") {
            firstStart = true;
        } else if (a == "--save") {
            // For the arguments "a.json --save", i is 1 and i + 1 equals the size 2, so there is
            // no file name left to take.
            if (i + 1 >= args.size()) return UsageError(err, "--save needs a file");
            // Advancing `i` here keeps the file name from being taken for a document on the next
            // round. A repeated --save replaces the earlier one.
            savePath = args[++i];
        } else if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            // The length test lets a lone "-" through as a document name.
            return UsageError(err, "unknown option " + a);
        } else {
            docs.push_back(a);
        }
    }
    if (docs.empty()) return UsageError(err, "parse needs at least one document");

    // The host lives across all documents, so the flag and saved state changed by one parse are
    // seen by the next. The save file must be loaded before the first parse.
    LocalParseHost host;
    host.overwriteStart = firstStart;
    if (!savePath.empty()) {
        std::string error;
        if (!ReadSaveFile(savePath, host.data, error)) {
            err << "qm-tool config: --save " << savePath << ": " << error << "\n";
            return 2;
        }
    }

    GameMaster gm;
    ParseRun last;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        std::string text;
        // A document that cannot be read ends the run with code 2 and no JSON, even when earlier
        // ones were parsed.
        if (const TextFileRead read = ReadTextFile(docs[i], text, file_cap::kConfiguration); !read) {
            err << "qm-tool config: " << read.error << "\n";
            return 2;
        }
        // A false or malformed result does not stop the loop. If the first document is malformed
        // and the second returns true, the exit code is 0.
        last = ParseOnce(gm, host, text);
        // The JSON describes just the last parse, so the outcomes of the earlier documents are
        // reported on `err`.
        if (i + 1 < docs.size()) {
            err << docs[i] << ": " << OutcomeName(last.outcome);
            if (!last.message.empty()) err << ": " << last.message;
            err << "\n";
        }
    }

    JsonWriter w;
    w.BeginObject();
    w.Key("result");
    // "result" is a boolean for a finished parse but the string "error" for a malformed document;
    // consumers have to accept both types.
    if (last.outcome == Outcome::Error) {
        w.String("error");
    } else {
        w.Bool(last.outcome == Outcome::True);
    }
    w.Key("message").String(last.message);
    // GameMasterJson returns finished JSON text; String would quote it, whereas Raw nests it as an
    // object.
    w.Key("gameMaster").Raw(GameMasterJson(gm));
    w.Key("overwriteStart").Bool(host.overwriteStart);
    w.Key("curLevel");
    // Only the map's 1-based number is written, or null while no current map is set.
    if (host.curLevel) {
        w.Int(host.curLevel->level);
    } else {
        w.Null();
    }
    w.Key("saveData").Raw(SaveDataJson::Write(host.data, SaveDataJson::Numbers::Text, -1));
    w.EndObject();
    out << w.Text() << "\n";
    switch (last.outcome) {
        case Outcome::True:
            return 0;
        case Outcome::False:
            return 1;
        default:
            return 2;
    }
}

// Reads one document and leaves the judging to ConfigCheck; no GameMaster or saved state is
// involved.
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> docs;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        if (a.size() > 1 && a[0] == '-') return UsageError(err, "unknown option " + a);
        docs.push_back(a);
    }
    // Counted after the loop, so --help works with any number of documents before it.
    if (docs.size() != 1) return UsageError(err, "check takes exactly one document");
    std::string text;
    if (const TextFileRead read = ReadTextFile(docs[0], text, file_cap::kConfiguration); !read) {
        err << "qm-tool config: " << read.error << "\n";
        return 2;
    }
    const std::vector<std::string> problems = ConfigCheck::CheckDocument(text);
    for (const auto& p : problems) out << p << "\n";
    // This note goes to `err`, so `out` stays empty exactly when there are no problems.
    if (problems.empty()) err << docs[0] << ": no problems found\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace

std::string GameMasterJson(const GameMaster& gm) {
    JsonWriter w;
    WriteGameMaster(w, gm);
    return w.Text();
}


// `args` starts with the sub-command; the handlers get a copy of what follows it. Both streams are
// passed in, so a caller can capture the output.
int RunConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "missing sub-command");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "parse") return RunParse(rest, out, err);
    if (command == "check") return RunCheck(rest, out, err);
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    return UsageError(err, "unknown sub-command " + command);
}

// Starts at 1 to drop "config" itself: "config check a.json" becomes {"check", "a.json"}.
int RunConfigTool(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunConfigTool(args, std::cout, std::cerr);
}

}  // namespace qm
