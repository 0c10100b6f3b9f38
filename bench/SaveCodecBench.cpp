// Reading and writing the save file: the rich fixture (a played state, 6 KB) and the large one
// (960 buildings, 4000 purchases, 82 KB). The reference formatter times the same files with
//   mono build/default/nrbf-ref/QuarantineMerge.exe bench tests/fixtures/save/rich.dat
//   tests/fixtures/save/large.dat
#include "data/SaveCodec.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/tests/fixtures/save/" + name + ".dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Read(benchmark::State& state, const std::string& name) {
    const auto bytes = Fixture(name);
    for (auto _ : state) benchmark::DoNotOptimize(qm::SaveCodec::Decode(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void Write(benchmark::State& state, const std::string& name) {
    const qm::SaveData data = qm::SaveCodec::Decode(Fixture(name));
    // One buffer for every save, as the game keeps it (and as the reference reuses its stream).
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        qm::SaveCodec::Encode(data, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(Read, rich, std::string("rich"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Write, rich, std::string("rich"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Read, large, std::string("large"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Write, large, std::string("large"))->Unit(benchmark::kMicrosecond);

}  // namespace
