/*
 * Parses the text as JSON, then reads each section over default-made settings, so absent keys keep
 * their defaults. The readers pass a place string down and throw a Problem at the first fault, and
 * ParseAdSettings turns that into a ContentProblem for its caller.
 */
#include "engine/ads/detail/AdSettingsParser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

namespace eng::detail {
namespace {

using Json = nlohmann::json;

/// The first problem of the file; thrown from inside the reading and caught at its top.
struct Problem {
    // Path to the offending value, such as kestrel.fillRate or pylon.placements[1]; empty for the
    // root.
    std::string place;
    std::string message;
};

// Leaves out the dot at the root: an empty place with "pylon" gives "pylon", and "pylon" with
// "placements" gives "pylon.placements".
std::string Key(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

// Runs before a section's values are looked up. Without the object test, find on an array or a
// number would match nothing and quietly yield defaults; without the key test, a misspelled key
// would do the same.
void CheckKeys(const Json& value, const std::string& place, std::span<const std::string_view> keys) {
    if (!value.is_object())
        throw Problem{place, "expected an object"};
    // The library keeps object keys sorted, so of several unknown keys the alphabetically first is
    // reported, not the first in the file.
    for (const auto& [key, _] : value.items()) {
        if (std::ranges::find(keys, key) == keys.end())
            throw Problem{Key(place, key), "unknown key"};
    }
}

/// The number under `key`, which must lie in [low, high]; `expected` words the range for the problem.
double Number(const Json& object, std::string_view key, const std::string& place, double low, double high,
              double fallback, std::string_view expected) {
    const auto found = object.find(key);
    // The fallback is returned without a range check.
    if (found == object.end())
        return fallback;
    // A value that is not a number becomes NaN, which fails both comparisons, so the negated test
    // below catches wrong types and values out of range alike. Rewritten as value < low || value >
    // high, it would let NaN through.
    const double value = found->is_number() ? found->get<double>() : std::nan("");
    if (!(value >= low && value <= high))
        throw Problem{Key(place, key), "expected " + std::string(expected)};
    return value;
}

float Chance(const Json& object, std::string_view key, const std::string& place, float fallback) {
    return static_cast<float>(Number(object, key, place, 0, 1, fallback, "a number from 0 to 1"));
}

float Seconds(const Json& object, std::string_view key, const std::string& place, float fallback) {
    // The upper bound is the largest float, so the narrowing cast cannot overflow: 1e39 is
    // reported instead.
    return static_cast<float>(Number(object, key, place, 0, std::numeric_limits<float>::max(), fallback,
                                     "a number of seconds of at least 0"));
}

std::string String(const Json& value, const std::string& place) {
    // The type test comes first because get on a value that is not a string throws the library's
    // own exception, which the handler for Problem would not catch.
    if (!value.is_string() || value.get<std::string>().empty())
        throw Problem{place, "expected a non-empty string"};
    return value.get<std::string>();
}

AdSimulationSettings::Kestrel ReadKestrel(const Json& value, const std::string& place) {
    // This list and the reads below must agree: a key read but not listed is refused as unknown,
    // and one listed but not read is silently ignored.
    static constexpr std::string_view kKeys[] = {"fillRate",        "loadSeconds",  "interstitialSeconds",
                                                 "rewardedSeconds", "rewardAmount", "rewardType",
                                                 "returnSeconds"};
    CheckKeys(value, place, kKeys);
    // Starts from the defaults, and each read passes the field's present value as its own
    // fallback.
    AdSimulationSettings::Kestrel k;
    k.fillRate = Chance(value, "fillRate", place, k.fillRate);
    k.loadSeconds = Seconds(value, "loadSeconds", place, k.loadSeconds);
    k.interstitialSeconds = Seconds(value, "interstitialSeconds", place, k.interstitialSeconds);
    k.rewardedSeconds = Seconds(value, "rewardedSeconds", place, k.rewardedSeconds);
    k.rewardAmount = Number(value, "rewardAmount", place, 0, std::numeric_limits<double>::max(),
                            k.rewardAmount, "a number of at least 0");
    if (const auto found = value.find("rewardType"); found != value.end())
        k.rewardType = String(*found, Key(place, "rewardType"));
    k.returnSeconds = Seconds(value, "returnSeconds", place, k.returnSeconds);
    return k;
}

AdSimulationSettings::Pylon ReadPylon(const Json& value, const std::string& place) {
    static constexpr std::string_view kKeys[] = {"fillRate", "readySeconds", "fullScreenSeconds",
                                                 "placements"};
    CheckKeys(value, place, kKeys);
    AdSimulationSettings::Pylon p;
    p.fillRate = Chance(value, "fillRate", place, p.fillRate);
    p.readySeconds = Seconds(value, "readySeconds", place, p.readySeconds);
    p.fullScreenSeconds = Seconds(value, "fullScreenSeconds", place, p.fullScreenSeconds);
    if (const auto found = value.find("placements"); found != value.end()) {
        const std::string at = Key(place, "placements");
        if (!found->is_array() || found->empty())
            throw Problem{at, "expected a non-empty array of placement names"};
        // A given list replaces the default names instead of adding to them, so its first entry
        // becomes the default placement.
        p.placements.clear();
        // The index goes into the place, counted from 0: an empty second name is reported at
        // pylon.placements[1].
        for (std::size_t i = 0; i < found->size(); ++i)
            p.placements.push_back(String((*found)[i], at + "[" + std::to_string(i) + "]"));
    }
    return p;
}

}  // namespace

std::optional<AdSimulationSettings> ParseAdSettings(std::string_view text, const std::string& file,
                                                    ContentProblem& problem) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // A syntax error belongs to no key, so the library's message is passed on in place of a
        // path.
        problem = ContentProblem::MalformedJson(file, e.what());
        return std::nullopt;
    }
    try {
        static constexpr std::string_view kKeys[] = {"kestrel", "pylon"};
        // The root must be an object too, though an empty one is enough and gives all the
        // defaults.
        CheckKeys(root, "", kKeys);
        AdSimulationSettings settings;
        if (const auto found = root.find("kestrel"); found != root.end())
            settings.kestrel = ReadKestrel(*found, "kestrel");
        if (const auto found = root.find("pylon"); found != root.end())
            settings.pylon = ReadPylon(*found, "pylon");
        return settings;
    } catch (const Problem& p) {
        // Only the first problem is reported, and the partly filled settings are dropped with the
        // try block.
        problem = {file, p.place, p.message};
        return std::nullopt;
    }
}

}  // namespace eng::detail
