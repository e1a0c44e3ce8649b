/*
 * Passes a message to the live captures and then, if its level reaches the threshold, to stderr.
 * The level functions all go through Log::Write, while LogCapture objects add themselves to a
 * shared list when constructed and leave it when destroyed.
 */
#include "engine/core/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

LogLevel g_threshold = LogLevel::Info;

// A function-local static is built on first use, so a capture or log call during static
// initialisation already finds the list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    for (LogCapture* capture : Captures()) capture->entries_.push_back({level, std::string(message)});
    // Relies on the declaration order of LogLevel: with the threshold at Error, a Warning is
    // captured but not printed.
    if (level >= g_threshold) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(const std::exception& exception) {
    Write(LogLevel::Exception, exception.what());
}
void Log::SetStderrThreshold(LogLevel level) {
    g_threshold = level;
}
LogLevel Log::StderrThreshold() {
    return g_threshold;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = Captures();
    // Removes by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [text](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

}  // namespace eng
