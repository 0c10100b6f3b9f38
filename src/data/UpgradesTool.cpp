/*
 * Prints the price and value table of every configured upgrade as JSON. RunUpgradesTool sorts the
 * arguments, reads the document, fills the parse host's state from a save file if one is named,
 * and has GameMaster parse the document against that host. UpgradesJson then walks the parsed
 * upgrades and asks each one for its values and prices. The result is built as one string before
 * anything is printed, so an error leaves `out` empty and puts its reason on `err`.
 */
#include "data/UpgradesTool.h"

#include "data/SaveFile.h"

#include "data/ConfigError.h"
#include "data/JsonWriter.h"
#include "data/LocalParseHost.h"
#include "data/TextFile.h"

#include <iostream>

namespace qm {
namespace {

constexpr const char* kUsage =
    "usage: qm-tool upgrades DOC.json [--save FILE.dat]\n"
    "\n"
    "Prints one JSON array with every configured upgrade in configuration order: its type,\n"
    "category, maxLevel, the saved currentLevel, and for each level n from 1 to maxLevel + 2 the\n"
    "value at n and the coins and gems that buying level n costs. Exit code 0 on success, 1 when\n"
    "the document is rejected, 2 on a malformed document or a price that cannot be looked up.\n"
    "  --save FILE.dat  read the current levels from this save file instead of a default state\n";

int UsageError(std::ostream& err, const std::string& what) {
    err << "qm-tool upgrades: " << what << "\n" << kUsage;
    return 2;
}

}  // namespace

// Gives up at the first price that cannot be looked up and returns none instead of a partial
// array; `problem` then holds the reason set by the Upgrade call.
std::optional<std::string> UpgradesJson(const GameMaster& gm, const SaveData& data, std::string* problem) {
    JsonWriter w;
    w.BeginArray();
    for (const Upgrade& u : gm.upgradesData) {
        const int maxLevel = u.MaxLevel();
        w.BeginObject();
        w.Key("upgradeType").String(u.upgradeType);
        w.Key("upgradeCategory").String(u.upgradeCategory);
        w.Key("maxLevel").Int(maxLevel);
        w.Key("currentLevel").Int(u.GetLevel(data));
        w.Key("levels").BeginArray();
        // Two levels past the maximum show where the table's extension would take the prices.
        const long long last = static_cast<long long>(maxLevel) + 2;
        // Counted in 64 bits because MaxLevel can saturate at INT_MAX, where adding 2 would
        // overflow an int. A maxLevel of 3 lists levels 1 to 5, 0 lists 1 and 2, and -2 or less
        // leaves the array empty.
        for (long long n = 1; n <= last; ++n) {
            const int level = static_cast<int>(n);
            // The Try variants make a missing price an error here; the plain ones would put
            // infinity or INT_MAX into the output. Both tables must answer for each level,
            // whichever currency the upgrade is sold for.
            const auto coins = u.TryCalculateUpgradeCost(level, gm, problem);
            if (!coins) return std::nullopt;
            const auto gems = u.TryCalculateUpgradeGems(level, gm, problem);
            if (!gems) return std::nullopt;
            w.BeginObject();
            w.Key("level").Int(level);
            w.Key("value").Float(u.CalculateUpgrade(level));
            w.Key("coins").Float(*coins);
            w.Key("gems").Int(*gems);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    return w.Text();
}

int RunUpgradesTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> docs;
    std::string savePath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--save") {
            if (i + 1 >= args.size()) return UsageError(err, "--save needs a file");
            // Takes the next argument whatever it looks like, so "--save --help" names a file;
            // when the option is repeated, the last one counts.
            savePath = args[++i];
        } else if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(err, "unknown option " + a);
        } else {
            // A lone "-" lands here too and is treated as an ordinary file name.
            docs.push_back(a);
        }
    }
    if (docs.size() != 1) return UsageError(err, "expected exactly one document");
    std::string text;
    if (const TextFileRead read = ReadTextFile(docs[0], text, file_cap::kConfiguration); !read) {
        err << "qm-tool upgrades: " << read.error << "\n";
        return 2;
    }

    GameMaster gm;
    LocalParseHost host;
    // The save has to be in host.data before ParseData receives the host, so that parsing works on
    // the loaded state; reading it afterwards would overwrite what the parse left there. An empty
    // path counts as no --save and keeps the default state.
    if (!savePath.empty()) {
        std::string error;
        if (!ReadSaveFile(savePath, host.data, error)) {
            err << "qm-tool upgrades: --save " << savePath << ": " << error << "\n";
            return 2;
        }
    }
    try {
        // Two kinds of failure are kept apart: a false return is a rejected document and exits
        // with 1, while a ConfigError is a malformed one and exits with 2.
        std::string reason;
        if (!gm.ParseData(text, host, &reason)) {
            err << "qm-tool upgrades: " << docs[0] << ": " << reason << "\n";
            return 1;
        }
    } catch (const ConfigError& e) {
        err << "qm-tool upgrades: " << docs[0] << ": " << e.what() << "\n";
        return 2;
    }
    std::string problem;
    const auto json = UpgradesJson(gm, host.data, &problem);
    if (!json) {
        err << "qm-tool upgrades: " << docs[0] << ": " << problem << "\n";
        return 2;
    }
    out << *json << "\n";
    return 0;
}

int RunUpgradesTool(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the subcommand name in argv[0].
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunUpgradesTool(args, std::cout, std::cerr);
}

}  // namespace qm
