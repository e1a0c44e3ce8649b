#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TimeSamples;

/// The one line of JSON a benchmark scenario ends with: {"benchmark": name, "frames": n, ...} and
/// then its figures in the order they were added. Keys are plain identifiers.
class BenchmarkReport {
public:
    BenchmarkReport(std::string_view benchmark, std::int64_t frames);

    /// A figure with three decimals.
    BenchmarkReport& Add(std::string_view key, double value);
    BenchmarkReport& Add(std::string_view key, std::int64_t value);
    BenchmarkReport& Add(std::string_view key, int value) {
        return Add(key, static_cast<std::int64_t>(value));
    }
    /// "<name>_ms_p50" and "<name>_ms_p99" of the samples.
    BenchmarkReport& AddPercentiles(std::string_view name, const TimeSamples& samples);

    /// The whole line, without its newline.
    std::string Line() const { return text_ + "}"; }
    /// Writes the line to standard output.
    void Print() const;

private:
    void Key(std::string_view key);

    std::string text_;
};
