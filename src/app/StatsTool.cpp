/*
 * Reads the command line, opens the named database read-only, prints its summary as text and, when
 * asked, writes the same summary as an HTML page. It returns 0 on success, 1 when the database or
 * page fails and 2 for wrong arguments.
 */
#include "app/StatsTool.h"

#include "app/StatsDatabase.h"

#include <filesystem>
#include <fstream>
#include <ostream>

namespace qm {

int RunStatsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kUsage = "usage: qm-tool stats FILE.sqlite [--html FILE]\n";
    std::string database;
    std::string html;
    for (size_t i = 0; i < args.size(); ++i) {
        // Needs a following argument, which is taken as the file name whatever it looks like. A
        // trailing "--html" falls through to the unexpected-argument branch and returns 2.
        if (args[i] == "--html" && i + 1 < args.size()) {
            html = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            out << kUsage;
            return 0;
        } else if (database.empty() && args[i].rfind("--", 0) != 0) {
            database = args[i];
        } else {
            err << "stats: unexpected argument '" << args[i] << "'\n" << kUsage;
            return 2;
        }
    }
    if (database.empty()) {
        err << "stats: no database given\n" << kUsage;
        return 2;
    }
    // Opening would create an empty file: a mistyped name should say so instead.
    if (!std::filesystem::exists(database)) {
        err << "stats: " << database << ": no such file\n";
        return 1;
    }
    std::string error;
    std::optional<StatsDatabase> db = StatsDatabase::Open(database, error, StatsDatabase::Mode::ReadOnly);
    if (!db) {
        err << "stats: " << error << "\n";
        return 1;
    }
    const StatsDatabase::Summary summary = db->Summarise();
    out << StatsDatabase::Text(summary);
    if (!html.empty()) {
        std::ofstream page(html, std::ios::binary);
        page << StatsDatabase::Html(summary);
        // A page that could not be opened ends here too, after the text summary has already been
        // printed.
        if (!page) {
            err << "stats: cannot write " << html << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace qm
