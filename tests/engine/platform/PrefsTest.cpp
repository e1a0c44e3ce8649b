#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Prefs;
using eng::PrefsError;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kelvane-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> AsideCopies(const std::string& dir) {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            copies.push_back(entry.path().string());
        }
    }
    return copies;
}

// Sets or unsets one environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_TRUE(Prefs::Open(dir_.Path()));
    }
    void TearDown() override { Prefs::Close(); }

    TempDir dir_;
};

// --- typed values ------------------------------------------------------------------------------

enum class Kind { Absent, Int, Float, String };

struct TypedCase {
    const char* name;
    Kind stored;
};

class PrefsTypedTest : public PrefsTest, public ::testing::WithParamInterface<TypedCase> {};

// Every stored type read through every getter: only the matching getter sees the value, and the
// values are chosen so that a converting read ("3" -> 3 -> 3.0f) would be caught.
TEST_P(PrefsTypedTest, OnlyTheStoredTypeReadsBackOthersGiveTheDefault) {
    const Kind stored = GetParam().stored;
    switch (stored) {
        case Kind::Absent:
            break;
        case Kind::Int:
            Prefs::SetInt("k", 3);
            break;
        case Kind::Float:
            Prefs::SetFloat("k", 3.0f);
            break;
        case Kind::String:
            Prefs::SetString("k", "3");
            break;
    }
    EXPECT_EQ(Prefs::HasKey("k"), stored != Kind::Absent);
    EXPECT_EQ(Prefs::GetInt("k", -7), stored == Kind::Int ? 3 : -7);
    EXPECT_EQ(Prefs::GetFloat("k", -7.5f), stored == Kind::Float ? 3.0f : -7.5f);
    EXPECT_EQ(Prefs::GetString("k", "def"), stored == Kind::String ? "3" : "def");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsTypedTest,
                         ::testing::Values(TypedCase{"Absent", Kind::Absent}, TypedCase{"Int", Kind::Int},
                                           TypedCase{"Float", Kind::Float},
                                           TypedCase{"String", Kind::String}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, IntsRoundTripAcrossTheWholeRange) {
    for (int value : {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        Prefs::SetInt("i", value);
        EXPECT_EQ(Prefs::GetInt("i", 5), value);
    }
}

TEST_F(PrefsTest, FloatsRoundTripBitExactly) {
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -30.25f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        Prefs::SetFloat("f", value);
        const float read = Prefs::GetFloat("f", 5.0f);
        EXPECT_EQ(read, value);
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
    }
}

TEST_F(PrefsTest, StringsAndKeysRoundTripAnyBytes) {
    const std::string values[] = {
        "", "AK47", std::string("a\0b", 3), "Ünïcødé ✓", "'); DROP TABLE prefs; --", std::string(20000, 'x')};
    for (const std::string& value : values) {
        Prefs::SetString("s", value);
        EXPECT_EQ(Prefs::GetString("s", "def"), value);
    }
    const std::string keys[] = {"", "with space", "it's", "x\" OR 1=1 --", std::string("k\0k", 3), "ключ"};
    for (std::size_t i = 0; i < std::size(keys); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100);
    EXPECT_FALSE(Prefs::HasKey("k"));
}

TEST_F(PrefsTest, WritingAnotherTypeReplacesTheValue) {
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "one");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "one");
    Prefs::SetFloat("k", 1.5f);
    EXPECT_EQ(Prefs::GetString("k", "def"), "def");
    EXPECT_EQ(Prefs::GetFloat("k"), 1.5f);
    Prefs::SetInt("k", 2);
    EXPECT_EQ(Prefs::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetInt("k"), 2);
}

TEST_F(PrefsTest, NaNIsRefusedAndKeepsThePreviousValue) {
    Prefs::SetFloat("f", 2.0f);
    EXPECT_THROW(Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN()), PrefsError);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.0f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-written");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    Prefs::SetInt("a", 4);
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

// --- opening -----------------------------------------------------------------------------------

TEST_F(PrefsTest, ReopeningTheSameDirSeesEarlierValues) {
    Prefs::SetInt("cash", 560);
    Prefs::SetFloat("TouchS", 30.5f);
    Prefs::SetString("Weapon", "AK47");
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    ASSERT_TRUE(Prefs::Open(dir_.Path()));
    EXPECT_EQ(Prefs::Path(), dir_ / "prefs.sqlite");
    EXPECT_EQ(Prefs::GetInt("cash"), 560);
    EXPECT_EQ(Prefs::GetFloat("TouchS"), 30.5f);
    EXPECT_EQ(Prefs::GetString("Weapon"), "AK47");
}

TEST_F(PrefsTest, OpeningAnotherDirSwitchesStoresAndCreatesTheTree) {
    Prefs::SetInt("cash", 1);
    const std::string other = dir_ / "a/b/c";
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_EQ(Prefs::Path(), (fs::path(other) / "prefs.sqlite").string());
    EXPECT_FALSE(Prefs::HasKey("cash"));
    Prefs::SetInt("cash", 2);
    ASSERT_TRUE(Prefs::Open(dir_.Path()));
    EXPECT_EQ(Prefs::GetInt("cash"), 1);
}

TEST_F(PrefsTest, OpenFailsWithOneErrorWhenTheDirCannotBeCreated) {
    Prefs::SetInt("cash", 1);
    WriteFile(dir_ / "file", "x");
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(dir_ / "file/sub"));
    EXPECT_FALSE(Prefs::IsOpen());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(dir_ / "file/sub"));
}

TEST(PrefsDefaultDirTest, FollowsXdgThenHomeThenWorkingDir) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/kelvane"},
        {nullptr, "/home/u", "/home/u/.local/share/kelvane"},
        {"", "/home/u", "/home/u/.local/share/kelvane"},
        {"relative/data", "/home/u", "/home/u/.local/share/kelvane"},
        {nullptr, nullptr, "./kelvane-data"},
        {nullptr, "", "./kelvane-data"},
    };
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDataDir(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(PrefsLazyOpenTest, FirstUseOpensTheDefaultDir) {
    TempDir dir;
    const ScopedEnv xdg("XDG_DATA_HOME", dir.Path().c_str());
    Prefs::Close();
    Prefs::SetInt("cash", 7);
    EXPECT_EQ(Prefs::Path(), dir / "kelvane/prefs.sqlite");
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("cash"), 7);
    Prefs::Close();
}

TEST(PrefsLazyOpenTest, FallsBackToAnInMemoryStoreThatPersistsNothing) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    const ScopedEnv xdg("XDG_DATA_HOME", (dir / "file").c_str());
    Prefs::Close();
    LogCapture log;
    Prefs::SetInt("cash", 7);
    EXPECT_EQ(Prefs::GetInt("cash"), 7);
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::Path(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("NOT be saved"));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("cash", -1), -1);
    Prefs::Close();
}

// --- damaged files -----------------------------------------------------------------------------

// Bytes of a healthy store big enough to span several pages, so truncations cut real structure.
std::string HealthyStoreBytes() {
    TempDir dir;
    if (!Prefs::Open(dir.Path()))
        return {};
    for (int i = 0; i < 300; ++i) Prefs::SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    Prefs::Close();
    return ReadFile(dir / "prefs.sqlite");
}

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& healthy)> damage;
};

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 37 % 251);
    return bytes;
}

const DamageCase kDamageCases[] = {
    {"Text", [](const std::string&) { return std::string("cash=560\nWeapon=AK47\n"); }},
    {"Garbage", [](const std::string&) { return Pattern(8192); }},
    {"Zeros", [](const std::string&) { return std::string(4096, '\0'); }},
    {"TruncatedInsideHeader", [](const std::string& healthy) { return healthy.substr(0, 60); }},
    {"TruncatedToFirstPage", [](const std::string& healthy) { return healthy.substr(0, 4096); }},
    {"TruncatedToHalf", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
    {"SchemaPageOverwritten",
     [](const std::string& healthy) {
         return healthy.substr(0, 100) + Pattern(3996) + healthy.substr(4096);
     }},
    {"DataPageOverwritten",
     [](const std::string& healthy) {
         return healthy.substr(0, 3 * 4096) + Pattern(4096) + healthy.substr(4 * 4096);
     }},
};

class PrefsDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void TearDown() override { Prefs::Close(); }
};

TEST_P(PrefsDamageTest, MovesTheFileAsideWithOneErrorAndStartsEmpty) {
    const std::string healthy = HealthyStoreBytes();
    ASSERT_GT(healthy.size(), 5u * 4096);
    const std::string broken = GetParam().damage(healthy);
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    WriteFile(path, broken);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    EXPECT_FALSE(Prefs::HasKey("key1"));
    Prefs::SetInt("cash", 60);
    EXPECT_EQ(Prefs::GetInt("cash"), 60);

    const std::vector<std::string> copies = AsideCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), broken);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(log.Contains(copies[0]));
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDamageMoveTest, NeverOverwritesAnEarlierCopyAndTakesTheJournalAlong) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    WriteFile(path, "first broken file");
    WriteFile(path + "-wal", "first journal");
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    Prefs::Close();
    WriteFile(path, "second broken file");
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    Prefs::Close();

    std::multiset<std::string> contents;
    std::vector<std::string> copies = AsideCopies(dir.Path());
    for (const std::string& copy : copies) contents.insert(ReadFile(copy));
    EXPECT_EQ(contents, (std::multiset<std::string>{"first broken file", "second broken file"}));
    const auto first = std::find_if(copies.begin(), copies.end(),
                                    [](const std::string& c) { return ReadFile(c) == "first broken file"; });
    ASSERT_NE(first, copies.end());
    EXPECT_EQ(ReadFile(*first + "-wal"), "first journal");
}

TEST(PrefsDamageMoveTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
    TempDir dir;
    WriteFile(dir / "prefs.sqlite", "");
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    Prefs::SetInt("cash", 1);
    Prefs::Close();
    EXPECT_TRUE(AsideCopies(dir.Path()).empty());
    EXPECT_TRUE(log.Entries().empty());
}

// --- other processes ---------------------------------------------------------------------------

// Runs `body` in a forked child whose exit status is body's result. The parent's store must be
// closed first: a child must never touch a connection it inherited.
pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int status = 90;
        try {
            status = body();
        } catch (...) {
            status = 91;
        }
        _exit(status);
    }
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ReadExactly(int fd, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int ValueOf(int i) {
    return i * 31 + 7;
}

class PrefsKillTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { Prefs::Close(); }
};

TEST_P(PrefsKillTest, EveryWriteThatReturnedSurvivesSigkill) {
    const int killAfter = GetParam();
    TempDir dir;
    Prefs::Close();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = Spawn([&] {
        close(pipeFds[0]);
        if (!Prefs::Open(dir.Path()))
            return 2;
        for (int i = 0;; ++i) {
            Prefs::SetInt("key" + std::to_string(i), ValueOf(i));
            if (write(pipeFds[1], &i, sizeof i) != sizeof i)
                return 3;
        }
    });
    ASSERT_GT(child, 0);
    close(pipeFds[1]);

    std::vector<int> reported;
    int index = 0;
    while (static_cast<int>(reported.size()) < killAfter && ReadExactly(pipeFds[0], &index, sizeof index)) {
        reported.push_back(index);
    }
    kill(child, SIGKILL);
    while (ReadExactly(pipeFds[0], &index, sizeof index)) reported.push_back(index);
    close(pipeFds[0]);
    EXPECT_EQ(ExitStatus(child), 128 + SIGKILL);

    ASSERT_GE(static_cast<int>(reported.size()), killAfter);
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    for (int i : reported) EXPECT_EQ(Prefs::GetInt("key" + std::to_string(i), -1), ValueOf(i)) << "key" << i;
}

INSTANTIATE_TEST_SUITE_P(KillPoints, PrefsKillTest, ::testing::Values(1, 40, 400));

TEST(PrefsProcessTest, TwoProcessesWritingTheSameKeysNeverFail) {
    constexpr int kWrites = 300;
    const char* const keys[] = {"cash", "Sound", "TouchS"};
    TempDir dir;
    Prefs::Close();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    auto writer = [&](int id) {
        return [&, id] {
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 0)
                return 4;
            if (!Prefs::Open(dir.Path()))
                return 2;
            try {
                for (int i = 0; i < kWrites; ++i) {
                    for (const char* key : keys) {
                        Prefs::SetInt(key, id * 100000 + i);
                        if (Prefs::GetInt(key, -1) < 0)
                            return 5;
                    }
                }
            } catch (const PrefsError&) {
                return 1;
            }
            return 0;
        };
    };
    const pid_t first = Spawn(writer(1));
    const pid_t second = Spawn(writer(2));
    close(go[0]);
    close(go[1]);  // both children start on EOF, together
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);

    ASSERT_TRUE(Prefs::Open(dir.Path()));
    // The last write to a key is the last write of one of the two processes.
    const std::set<int> lastWrites = {100000 + kWrites - 1, 200000 + kWrites - 1};
    for (const char* key : keys) EXPECT_TRUE(lastWrites.count(Prefs::GetInt(key, -1))) << key;
}

TEST(PrefsProcessTest, ReadsSeeWhatAnotherProcessWroteWhileOpen) {
    TempDir dir;
    Prefs::Close();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = Spawn([&] {
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 1)
            return 4;
        if (!Prefs::Open(dir.Path()))
            return 2;
        Prefs::SetInt("cash", 2);
        return 0;
    });
    close(go[0]);
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    Prefs::SetInt("cash", 1);
    EXPECT_EQ(Prefs::GetInt("cash"), 1);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    EXPECT_EQ(ExitStatus(child), 0);
    EXPECT_EQ(Prefs::GetInt("cash"), 2);
    Prefs::Close();
}

// A file-size limit makes every write past it fail for root too, the way a full disk does.
TEST(PrefsProcessTest, AWriteTheFilesystemRefusesThrowsAndChangesNothing) {
    TempDir dir;
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    Prefs::SetInt("cash", 560);
    Prefs::Close();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = Spawn([&] {
        close(pipeFds[0]);
        if (!Prefs::Open(dir.Path()) || Prefs::GetInt("cash") != 560)
            return 2;
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        try {
            Prefs::SetInt("cash", 999);
        } catch (const PrefsError& error) {
            const std::string message = error.what();
            if (write(pipeFds[1], message.data(), message.size()) < 0)
                return 4;
            return Prefs::GetInt("cash") == 560 ? 0 : 5;
        }
        return 1;
    });
    close(pipeFds[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    EXPECT_EQ(ExitStatus(child), 0);
    EXPECT_NE(message.find("'cash'"), std::string::npos) << message;
    EXPECT_TRUE(message.find("disk I/O error") != std::string::npos ||
                message.find("disk is full") != std::string::npos)
        << message;

    ASSERT_TRUE(Prefs::Open(dir.Path()));
    EXPECT_EQ(Prefs::GetInt("cash"), 560);
    Prefs::SetInt("cash", 620);
    EXPECT_EQ(Prefs::GetInt("cash"), 620);
    Prefs::Close();
}

}  // namespace
