#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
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

#include "engine/core/log/Log.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Prefs;

class TempDir {
public:
    explicit TempDir(const fs::path& base = fs::temp_directory_path()) {
        std::string pattern = (base / "kelvane-prefs-XXXXXX").string();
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

TEST_F(PrefsTest, NaNIsRefusedWithOneErrorAndKeepsThePreviousValue) {
    ASSERT_TRUE(Prefs::SetFloat("f", 2.0f));
    LogCapture log;
    EXPECT_FALSE(Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Prefs::GetFloat("f"), 2.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("'f'"));
    EXPECT_TRUE(log.Contains("NaN"));
}

// The file-size cap refuses writes the way a full disk does. Every kind of write must then report
// false with one error naming what it tried and why, leave every value as it was, and not stop the
// store working once the disk has room again.
TEST_F(PrefsTest, AWriteTheFilesystemRefusesReturnsFalseLogsOnceAndChangesNothing) {
    ASSERT_TRUE(Prefs::SetInt("cash", 560));
    ASSERT_TRUE(Prefs::SetString("Weapon", "AK47"));
    struct Case {
        const char* name;
        std::function<bool()> write;
        const char* named;
    };
    const Case cases[] = {
        {"SetInt", [] { return Prefs::SetInt("cash", 999); }, "'cash'"},
        {"SetFloat", [] { return Prefs::SetFloat("cash", 1.5f); }, "'cash'"},
        {"SetString", [] { return Prefs::SetString("Weapon", "M60E4"); }, "'Weapon'"},
        {"SetNewKey", [] { return Prefs::SetInt("fresh", 1); }, "'fresh'"},
        {"DeleteKey", [] { return Prefs::DeleteKey("cash"); }, "'cash'"},
        {"DeleteAll", [] { return Prefs::DeleteAll(); }, "all keys"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        {
            const test::FileSizeLimit full(512);
            ASSERT_TRUE(full.Applied());
            EXPECT_FALSE(c.write()) << c.name;
        }
        ASSERT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error) << c.name;
        EXPECT_TRUE(log.Contains(c.named)) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(dir_ / "prefs.sqlite")) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains("disk I/O error") || log.Contains("disk is full"))
            << log.Entries()[0].message;
        EXPECT_EQ(Prefs::GetInt("cash"), 560) << c.name;
        EXPECT_EQ(Prefs::GetString("Weapon"), "AK47") << c.name;
        EXPECT_FALSE(Prefs::HasKey("fresh")) << c.name;
    }

    EXPECT_TRUE(Prefs::SetInt("cash", 620));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_.Path()));
    EXPECT_EQ(Prefs::GetInt("cash"), 620);
    EXPECT_EQ(Prefs::GetString("Weapon"), "AK47");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    EXPECT_TRUE(Prefs::DeleteKey("never-written"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    Prefs::SetInt("a", 4);
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

// --- opening -----------------------------------------------------------------------------------

TEST_F(PrefsTest, ReopeningTheSameDirSeesEarlierValues) {
    EXPECT_TRUE(Prefs::SetInt("cash", 560));
    EXPECT_TRUE(Prefs::SetFloat("TouchS", 30.5f));
    EXPECT_TRUE(Prefs::SetString("Weapon", "AK47"));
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
    EXPECT_TRUE(Prefs::SetInt("cash", 7));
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

std::string WithByte(std::string bytes, std::size_t offset, unsigned char value) {
    bytes[offset] = static_cast<char>(value);
    return bytes;
}

// Header offsets: 18 is the write version (1 rollback journal, 2 WAL) and 44-47 the schema format
// number (1-4), big-endian.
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
    {"SchemaFormatUnknown", [](const std::string& healthy) { return WithByte(healthy, 47, 5); }},
    {"WriteVersionUnknown", [](const std::string& healthy) { return WithByte(healthy, 18, 3); }},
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

// A RAM-backed directory where there is one: the fuzz cases differ in header bytes, not in how fast a
// commit reaches the disk, and their hundreds of synced commits take seconds on a real disk.
fs::path FastTempBase() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// Every header byte set to the edges of the fields it can belong to. Whatever SQLite makes of the
// result, Open must leave a store that saves: the old data reads back (the change was harmless) or
// the file was moved aside with one error, and either way a write succeeds and survives a reopen.
TEST(PrefsHeaderFuzzTest, NoHeaderByteChangeLeavesAStoreThatCannotSave) {
    const std::string healthy = HealthyStoreBytes();
    ASSERT_GT(healthy.size(), 100u);
    for (std::size_t offset = 0; offset < 100; ++offset) {
        for (unsigned char value : {0x00, 0x01, 0x03, 0xff}) {
            if (healthy[offset] == static_cast<char>(value))
                continue;
            const std::string at = "byte " + std::to_string(offset) + " = " + std::to_string(value);
            TempDir dir(FastTempBase());
            WriteFile(dir / "prefs.sqlite", WithByte(healthy, offset, value));
            LogCapture log;
            ASSERT_TRUE(Prefs::Open(dir.Path())) << at;
            const bool movedAside = !AsideCopies(dir.Path()).empty();
            EXPECT_EQ(log.Count(LogLevel::Error), movedAside ? 1u : 0u) << at;
            if (!movedAside) {
                EXPECT_EQ(Prefs::GetString("key1"), std::string(100, 'b')) << at;
            }
            EXPECT_TRUE(Prefs::SetInt("cash", 60)) << at;
            Prefs::Close();
            ASSERT_TRUE(Prefs::Open(dir.Path())) << at;
            EXPECT_EQ(Prefs::GetInt("cash"), 60) << at;
            EXPECT_EQ(AsideCopies(dir.Path()).size(), movedAside ? 1u : 0u) << at;
            Prefs::Close();
        }
    }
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

constexpr uid_t kNobody = 65534;

struct LockedCase {
    const char* name;
    mode_t dirMode;
    mode_t fileMode;
    bool opens;  // a read-only file still reads; a read-only directory cannot hold the WAL index
};

class PrefsLockedTest : public ::testing::TestWithParam<LockedCase> {
protected:
    void TearDown() override { Prefs::Close(); }
};

// A store the OS will not let this user write is not damaged: it must stay where it is, unchanged, and
// never be reported as damage; what can be read still reads and writes are refused. The child gives up
// root first, since root writes through permissions.
TEST_P(PrefsLockedTest, IsNeitherDamageNorMovedAside) {
    const LockedCase locked = GetParam();
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    ASSERT_TRUE(Prefs::SetInt("cash", 560));
    Prefs::Close();
    const std::string before = ReadFile(path);
    const pid_t child = Spawn([&] {
        if (geteuid() == 0 &&
            (chown(dir.Path().c_str(), kNobody, kNobody) != 0 || chown(path.c_str(), kNobody, kNobody) != 0 ||
             setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return 2;
        }
        if (chmod(path.c_str(), locked.fileMode) != 0 || chmod(dir.Path().c_str(), locked.dirMode) != 0)
            return 3;
        LogCapture log;
        const bool opened = Prefs::Open(dir.Path());
        if (log.Contains("damaged"))
            return 4;
        if (opened != locked.opens)
            return 5;
        if (opened && (Prefs::GetInt("cash") != 560 || Prefs::SetInt("cash", 1)))
            return 6;
        return 0;
    });
    const int status = ExitStatus(child);
    chmod(dir.Path().c_str(), 0700);  // so that the TempDir can remove it when not running as root
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(AsideCopies(dir.Path()).empty());
    EXPECT_TRUE(ReadFile(path) == before);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsLockedTest,
                         ::testing::Values(LockedCase{"ReadOnlyFile", 0755, 0444, true},
                                           LockedCase{"ReadOnlyDir", 0555, 0644, false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
            if (!Prefs::SetInt("key" + std::to_string(i), ValueOf(i)))
                return 4;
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
            for (int i = 0; i < kWrites; ++i) {
                for (const char* key : keys) {
                    if (!Prefs::SetInt(key, id * 100000 + i))
                        return 1;
                    if (Prefs::GetInt(key, -1) < 0)
                        return 5;
                }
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

}  // namespace
