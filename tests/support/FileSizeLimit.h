#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace test {

/// Caps the size of every file this process writes until destroyed, so writes past the cap fail the way
/// they do on a full disk (for root too). SIGXFSZ is ignored meanwhile: a write past the cap then fails
/// with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Applied() const { return applied_; }

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
    bool applied_ = false;
};

}  // namespace test
