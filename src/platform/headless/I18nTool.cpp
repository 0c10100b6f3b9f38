/*
 * Runs the translation check from the command line: parses the options, settles the assets and
 * source folders, runs I18nCheck and prints what it found. Findings go to stdout and everything
 * else about a run to stderr, so the findings can be piped on their own.
 */
#include "platform/headless/I18nTool.h"

#include "platform/headless/FileResources.h"

#include "engine/OptionParser.h"

#include <cstring>
#include <iostream>
#include <map>

namespace qm {

namespace {

constexpr const char* kUsage =
    "usage: qm-tool i18n check [--assets DIR] [--src DIR ...] [--no-measure]\n"
    "  lists keys in use without a translation, entries nothing uses, placeholder mismatches and\n"
    "  labels whose text does not fit its rect in some language; exit 1 when it finds any.\n"
    "  --src folders are searched for Tr(\"...\") and TrFormat(\"...\") calls (default: the\n"
    "  assets folder's sibling src, apps and packaging; packaging/*.in are the desktop\n"
    "  entry's and the metainfo's templates).\n";

}  // namespace

int RunI18nTool(int argc, char** argv, const I18nCheck::Measure& measure) {
    // Help asked for before "check" is handled here, with the usage on stdout and exit code 0; a
    // missing or different subcommand prints it on stderr and gives 2.
    const bool help = argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (argc < 2 || std::strcmp(argv[1], "check") != 0) {
        (help ? std::cout : std::cerr) << (help ? "" : "qm-tool: i18n needs \"check\"\n") << kUsage;
        return help ? 0 : 2;
    }
    std::filesystem::path assets;
    std::vector<std::filesystem::path> sources;
    bool doMeasure = true;
    bool checkHelp = false;
    OptionParser parser("qm-tool: i18n check: ", "");
    parser.Flag("help", 'h', [&] { checkHelp = true; })
        .Flag("no-measure", 0, [&] { doMeasure = false; })
        .Value("assets", [&](const std::string& folder) -> OptionParser::Result {
            assets = folder;
            return std::nullopt;
        })
        .Value("src", [&](const std::string& folder) -> OptionParser::Result {
            sources.emplace_back(folder);
            return std::nullopt;
        });
    // Skips "i18n" and "check", so the parser sees only the options after them.
    if (auto error = parser.Parse(std::vector<std::string>(argv + 2, argv + argc))) {
        std::cerr << *error << "\n" << kUsage;
        return 2;
    }
    // Acted on only after parsing succeeded: a bad option beside --help still exits with 2.
    if (checkHelp) {
        std::cout << kUsage;
        return 0;
    }
    if (assets.empty()) assets = FileResources::DefaultRoot();
    if (!std::filesystem::is_directory(assets)) {
        std::cerr << "qm-tool: i18n check: no assets folder at " << assets << "\n";
        return 2;
    }
    // One --src is enough to switch the defaults off. With assets at game/assets the defaults are
    // game/src, game/apps and game/packaging, and those that do not exist are left out.
    if (sources.empty())
        for (const char* folder : {"src", "apps", "packaging"})
            if (std::filesystem::is_directory(assets.parent_path() / folder)) sources.push_back(assets.parent_path() / folder);

    FileResources resources(assets);
    I18nCheck check(resources, sources);
    if (doMeasure && measure)
        check.SetMeasure(measure);
    else if (doMeasure)
        std::cerr << "qm-tool: i18n check: this build has no fonts to measure with; overflows are not checked\n";
    const std::vector<I18nCheck::Finding> findings = check.Run();
    // A sorted map, so the summary names the kinds in the same order on each run.
    std::map<std::string, int> counts;
    for (const I18nCheck::Finding& f : findings) {
        std::cout << f.kind << ": " << f.text << "\n";
        ++counts[f.kind];
    }
    std::cerr << "i18n check: " << check.KeysInUse().size() << " uses of texts, ";
    if (findings.empty()) {
        std::cerr << "no findings\n";
        return 0;
    }
    bool first = true;
    for (const auto& [kind, n] : counts) {
        std::cerr << (first ? "" : ", ") << n << " " << kind;
        first = false;
    }
    std::cerr << "\n";
    // Reached only with findings, so a build script can fail on the exit code.
    return 1;
}

}  // namespace qm
