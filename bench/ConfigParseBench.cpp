// Parsing the shipped configuration document, as start-up does once (or twice on the fallback path).

#include "data/GameMaster.h"
#include "data/LocalParseHost.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Times GameMaster::ParseData on text read once before the loop, so disk access stays out of the
// figure. Each iteration builds a new GameMaster and host, so no pass starts from an earlier one's
// results. A file that cannot be opened gives an empty string, which skips the benchmark.
std::string ShippedDocument() {
    std::ifstream in(QM_SOURCE_DIR "/assets/data.json", std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void BM_ParseShippedDocument(benchmark::State& state) {
    const std::string text = ShippedDocument();
    if (text.empty()) {
        state.SkipWithError("assets/data.json not found");
        return;
    }
    for (auto _ : state) {
        qm::GameMaster gm;
        qm::LocalParseHost host;
        host.overwriteStart = true;
        const bool ok = gm.ParseData(text, host);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(gm.wavePlan.data());
    }
    // Total bytes over all iterations, from which the library reports throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseShippedDocument)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
