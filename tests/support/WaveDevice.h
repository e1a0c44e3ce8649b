#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

/// Points OpenAL at its wave-file writer for the rest of the process: every device opened from now
/// on writes what it plays, as 16-bit stereo at 44.1 kHz, to path(). OpenAL reads its
/// configuration once, so the first call decides for the whole process.
class WaveDevice {
public:
    static const WaveDevice& Use() {
        static const WaveDevice device;
        return device;
    }
    const std::string& path() const { return wav_; }
    static constexpr int kFrequency = 44100;

    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

private:
    WaveDevice() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-audio-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        wav_ = dir_ + "/out.wav";
        const std::string conf = dir_ + "/alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency="
                            << kFrequency << "\n[wave]\nfile=" << wav_ << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string dir_;
    std::string wav_;
};

}  // namespace test
