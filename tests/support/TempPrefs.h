#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"

namespace test {

/// Opens the preference store in a fresh temporary directory and removes it afterwards.
class TempPrefs {
public:
    TempPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        eng::Prefs::Open(dir_);
    }
    ~TempPrefs() {
        eng::Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace test
