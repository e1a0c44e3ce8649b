#pragma once

#include <string_view>

namespace eng {

/// The library's messages, filtered by the configured TweenLogLevel and prefixed with "Tween: ".
class TweenLog {
public:
    static void Error(std::string_view message);
    /// Dropped when the log level is ErrorsOnly.
    static void Warning(std::string_view message);
};

}  // namespace eng
