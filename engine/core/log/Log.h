#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Process-wide log. Every entry goes to stderr (at or above the stderr threshold) and to every live
/// LogCapture. Main thread only.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Logs an exception object without throwing it; the message is the exception's what().
    static void Exception(const std::exception& exception);

    static void Write(LogLevel level, std::string_view message);

    /// Entries below this level are not printed to stderr (captures still see them). Default Info.
    static void SetStderrThreshold(LogLevel level);
    static LogLevel StderrThreshold();
};

/// Records every log entry written while it is alive; for tests and for --validate. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Number of entries at exactly this level.
    std::size_t Count(LogLevel level) const;
    /// Whether some entry's message contains the text.
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

const char* ToString(LogLevel level);

}  // namespace eng
