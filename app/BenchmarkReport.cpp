/*
 * Grows the report as one string: the constructor opens the object, each figure appends to it, and
 * Line puts the closing brace on a copy, so figures can still be added afterwards.
 */
#include "BenchmarkReport.h"

#include <cmath>
#include <cstdio>

#include "TimeSamples.h"

BenchmarkReport::BenchmarkReport(std::string_view benchmark, std::int64_t frames) {
    text_ = "{\"benchmark\": \"" + std::string(benchmark) + "\"";
    Add("frames", frames);
}

// The leading comma is right even for "frames", as the constructor has already written the
// "benchmark" pair. Keys go in unescaped.
void BenchmarkReport::Key(std::string_view key) {
    text_ += ", \"" + std::string(key) + "\": ";
}

BenchmarkReport& BenchmarkReport::Add(std::string_view key, double value) {
    Key(key);
    // JSON has no infinities or NaN.
    if (!std::isfinite(value)) {
        text_ += "null";
        return *this;
    }
    char number[64];
    std::snprintf(number, sizeof number, "%.3f", value);
    text_ += number;
    return *this;
}

BenchmarkReport& BenchmarkReport::Add(std::string_view key, std::int64_t value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

BenchmarkReport& BenchmarkReport::AddPercentiles(std::string_view name, const TimeSamples& samples) {
    const std::string prefix(name);
    return Add(prefix + "_ms_p50", samples.Percentile(0.5)).Add(prefix + "_ms_p99", samples.Percentile(0.99));
}

void BenchmarkReport::Print() const {
    std::printf("%s\n", Line().c_str());
    // Pushes the line out at once, even when standard output is a pipe.
    std::fflush(stdout);
}
