#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {

/// What an app tells the Kestrel network about one ad load. A request from a listed test device
/// (KestrelAds::kSimulatorDevice on this platform) is served test ads; the keywords and the
/// child-directed marking appear on the ad; the extra "color_bg" (hex digits RRGGBB or RRGGBBAA) colours it.
struct KestrelRequest {
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year = 0;
        int month = 0;  // 1 to 12
        int day = 0;    // 1 to 31
        bool operator==(const Date&) const = default;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    /// Year 0 when not given.
    Date birthday;
    bool childDirected = false;
    std::map<std::string, std::string> extras;
};

}  // namespace eng
