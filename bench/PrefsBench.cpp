#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A fresh store in its own directory under the system temp dir ($TMPDIR picks the disk measured).
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "kelvane-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) && eng::Prefs::Open(pattern))
            dir_ = pattern;
    }
    ~BenchStore() {
        eng::Prefs::Close();
        std::error_code ec;
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    bool Ok() const { return !dir_.empty(); }

private:
    std::string dir_;
};

void BM_PrefsWrite(benchmark::State& state) {
    const BenchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot open a store in the temp dir");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        if (!eng::Prefs::SetInt("cash", ++value)) {
            state.SkipWithError("a write was refused (the log says why)");
            break;
        }
    }
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsRead(benchmark::State& state) {
    const BenchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot open a store in the temp dir");
        return;
    }
    if (!eng::Prefs::SetInt("cash", 560)) {
        state.SkipWithError("a write was refused (the log says why)");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetInt("cash"));
}
BENCHMARK(BM_PrefsRead);

}  // namespace
