#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/platform/Application.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::AppServices;

/// A stand-in address opener: a script that writes its argument count and each argument, NUL
/// terminated, to a file.
class RecordingOpener {
public:
    RecordingOpener() {
        std::string pattern = (fs::temp_directory_path() / "kelvane-opener-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        script_ = dir_ + "/opener";
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > \"" << dir_
                               << "/argv.tmp\"\nmv \"" << dir_ << "/argv.tmp\" \"" << record() << "\"\n";
        fs::permissions(script_, fs::perms::owner_all);
        AppServices::SetUrlOpener(script_);
    }
    ~RecordingOpener() {
        AppServices::SetUrlOpener("");
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string record() const { return dir_ + "/argv"; }

    /// What the opener was given, waiting up to two seconds for it to run; empty if it never ran.
    std::string Arguments() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!fs::exists(record()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(record(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string dir_;
    std::string script_;
};

TEST(AppServices, OpenURLPassesTheAddressUnchangedAsOneArgument) {
    RecordingOpener opener;
    const std::string address = "https://example.org/a b?q=\"x\";rm -rf ~&y='$(id)'`id`|z";
    EXPECT_TRUE(AppServices::OpenURL(address));
    EXPECT_EQ(opener.Arguments(), std::string("1\0", 2) + address + std::string("\0", 1));
}

TEST(AppServices, OpenURLRefusesEverythingButWebAndMailAddresses) {
    RecordingOpener opener;
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/\nrm -rf ~",
                                "https://example.org/\r", "http:/example.org", "https:///path",
                                "mailto:", "ftp://example.org", "-https://example.org", "example.org", ""}) {
        eng::LogCapture log;
        EXPECT_FALSE(AppServices::OpenURL(address)) << address;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u) << address;
    }
    EXPECT_FALSE(fs::exists(opener.record())) << "a refused address reached the opener";
    EXPECT_TRUE(AppServices::IsOpenableAddress("HTTP://example.org"));
    EXPECT_TRUE(AppServices::IsOpenableAddress("mailto:support@example.org"));
    const std::string mail = "mailto:support@example.org?subject=Hi there";
    EXPECT_TRUE(AppServices::OpenURL(mail));
    EXPECT_EQ(opener.Arguments(), std::string("1\0", 2) + mail + std::string("\0", 1));
}

TEST(AppServices, AnOpenerThatCannotStartIsLogged) {
    AppServices::SetUrlOpener("/nonexistent/kelvane-opener");
    eng::LogCapture log;
    EXPECT_FALSE(AppServices::OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains("cannot start the address opener"));
    AppServices::SetUrlOpener("");
}

TEST(AppServices, ReachabilityCanBeForcedAndRestored) {
    const auto real = AppServices::internetReachability();
    AppServices::ForceReachability(eng::InternetReachability::NotReachable);
    EXPECT_EQ(AppServices::internetReachability(), eng::InternetReachability::NotReachable);
    AppServices::ForceReachability(eng::InternetReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(AppServices::internetReachability(), eng::InternetReachability::ReachableViaCarrierDataNetwork);
    AppServices::ForceReachability(std::nullopt);
    EXPECT_EQ(AppServices::internetReachability(), real);
}

TEST(AppServices, QuitEndsTheRunAfterTheCurrentFrame) {
    test::TestWorld world;
    world.At(3, [] { AppServices::Quit(); });
    EXPECT_EQ(eng::Application::Run(world.world(), {100, std::nullopt}), 3);
}

}  // namespace
