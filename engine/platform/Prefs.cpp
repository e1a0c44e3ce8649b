#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/log/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kBusyTimeoutMs = 5000;
constexpr int kWalRetryMs = 2;
// Most moved-aside copies a single second can hold before giving up on a free name.
constexpr int kMaxAsideNames = 1000;

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

// Members are destroyed bottom-up, so the statements are finalised before the connection closes.
struct Store {
    Connection db;
    std::string path;  // empty for the in-memory fallback
    Statement select;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
};

std::unique_ptr<Store> g_store;
// One log line per run of failing reads, not one per frame.
bool g_readFailureLogged = false;

// A cached statement left un-reset keeps its read transaction open, which would stall the WAL
// checkpoints of every other copy of the game.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit() { sqlite3_reset(stmt_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// An empty string_view may carry a null pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

bool IsDamage(int rc, sqlite3* db) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return true;
    // A schema format number beyond what SQLite knows comes back as a plain SQLITE_ERROR with this
    // message and no extended code; only the file's own header produces it.
    return primary == SQLITE_ERROR && db && std::strcmp(sqlite3_errmsg(db), "unsupported file format") == 0;
}

// SQLite opens a file it was asked to open read-write only for reading either because the OS refuses
// writes (permissions, a read-only mount: not damage, the file is fine) or because the write version in
// its header is one SQLite does not know. Only the second leaves the OS willing to write the file.
bool IsReadOnlyByHeader(sqlite3* db, const std::string& path) {
    return sqlite3_db_readonly(db, "main") == 1 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

enum class OpenStatus { Ok, Damaged, Failed };

struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::string message;
    std::unique_ptr<Store> store;
};

// Steps a one-off statement to completion; `firstValue` receives the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement stmt(raw);
    if (rc != SQLITE_OK)
        return rc;
    bool first = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Switching a new file to WAL needs it to itself, and SQLite answers a clash with another copy of the
// game doing the same at that moment with "busy" at once, without its busy handler: wait here instead.
int SwitchToWal(sqlite3* db, std::string& mode) {
    int rc = SQLITE_OK;
    for (int waited = 0; waited <= kBusyTimeoutMs; waited += kWalRetryMs) {
        rc = Run(db, "PRAGMA journal_mode=WAL", &mode);
        if ((rc & 0xff) != SQLITE_BUSY)
            break;
        sqlite3_sleep(kWalRetryMs);
    }
    return rc;
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// `target` is ":memory:" for the fallback. Damage is reported, never logged, so the caller can
// write the single line that names the moved-aside copy.
OpenResult OpenDatabase(const std::string& target, bool persistent) {
    OpenResult result;
    result.store = std::make_unique<Store>();
    Store& store = *result.store;
    if (persistent)
        store.path = target;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    store.db.reset(raw);
    auto finish = [&](OpenStatus status, std::string message) {
        result.status = status;
        result.message = std::move(message);
        result.store.reset();
        return std::move(result);
    };
    auto fail = [&](int code) {
        return finish(IsDamage(code, raw) ? OpenStatus::Damaged : OpenStatus::Failed,
                      raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    if (persistent) {
        // Closing the last connection checkpoints the journal into the main file and deletes it; on a
        // damaged store that would rewrite the file being moved aside and destroy a journal that may
        // hold the newest good data. Re-enabled once the store has passed its check.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        std::string verdict;
        if ((rc = Run(raw, "PRAGMA quick_check", &verdict)) != SQLITE_OK)
            return fail(rc);
        if (verdict != "ok")
            return finish(OpenStatus::Damaged, "quick_check: " + verdict);
        if (IsReadOnlyByHeader(raw, target))
            return finish(OpenStatus::Damaged, "its header makes SQLite open it read-only");
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string mode;
        if ((rc = SwitchToWal(raw, mode)) != SQLITE_OK)
            return fail(rc);
        if (mode != "wal") {
            Log::Warning("Prefs: '" + target + "' cannot use write-ahead logging (journal mode '" + mode +
                         "'); writes are slower and block other running copies");
        }
        // FULL syncs the log at every commit, so a returned write also survives an OS crash or power
        // loss, not only a crash of the game; progress and cash are written rarely enough to afford it.
        if ((rc = Run(raw, "PRAGMA synchronous=FULL")) != SQLITE_OK)
            return fail(rc);
    }
    // No declared type on `value`: a column without affinity keeps each value's storage class, which
    // is what tells an int key from a float or string key.
    if ((rc = Run(raw,
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                  "WITHOUT ROWID")) != SQLITE_OK ||
        (rc = Prepare(raw, "SELECT value FROM prefs WHERE key = ?1", store.select)) != SQLITE_OK ||
        (rc = Prepare(raw,
                      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                      store.upsert)) != SQLITE_OK ||
        (rc = Prepare(raw, "DELETE FROM prefs WHERE key = ?1", store.erase)) != SQLITE_OK ||
        (rc = Prepare(raw, "DELETE FROM prefs", store.eraseAll)) != SQLITE_OK) {
        return fail(rc);
    }
    result.status = OpenStatus::Ok;
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool MoveNoReplace(const std::string& from, const std::string& to) {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Renames the database and its -wal/-shm/-journal files to a name no earlier copy holds. Returns the new name
// of the database file, or nothing with `error` set.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    for (int n = 0; n < kMaxAsideNames; ++n) {
        const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        if (!MoveNoReplace(path, aside)) {
            if (errno == EEXIST)
                continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            // A journal left beside a fresh file would be replayed into it, so one that cannot move
            // makes the whole move a failure.
            const std::string from = path + suffix;
            if (fs::exists(from) && !MoveNoReplace(from, aside + suffix)) {
                error = "cannot move '" + from + "': " + std::strerror(errno);
                return std::nullopt;
            }
        }
        return aside;
    }
    error = "no free name beside '" + base + "'";
    return std::nullopt;
}

Store* Acquire() {
    if (g_store)
        return g_store.get();
    if (Prefs::Open(Prefs::DefaultDataDir()))
        return g_store.get();
    OpenResult memory = OpenDatabase(":memory:", false);
    if (memory.status != OpenStatus::Ok) {
        Log::Error("Prefs: cannot open even an in-memory store: " + memory.message);
        return nullptr;
    }
    g_store = std::move(memory.store);
    Log::Warning(
        "Prefs: running on a temporary in-memory store; settings and progress will NOT be saved "
        "this session");
    return g_store.get();
}

std::string Where(const Store& store) {
    return store.path.empty() ? std::string("the in-memory store") : "'" + store.path + "'";
}

// Names a change for its error line. Kept as views so that a write that succeeds builds no text.
struct Change {
    const char* verb;
    std::optional<std::string_view> key;  // none for a change of every key
};

// One error line for a refused change; `place` (the store, when there is one) may be empty.
void LogRefused(const Change& change, const std::string& place, const char* reason) {
    const std::string what = change.key ? std::string(change.verb) + " '" + std::string(*change.key) + "'"
                                        : std::string(change.verb) + " all keys";
    Log::Error("Prefs: cannot " + what + (place.empty() ? "" : " in " + place) + ": " + reason +
               "; nothing was changed");
}

// Binds the statement's parameters (through `bind`) and commits it; false, after one error line, when
// the store refuses.
template <class Bind>
bool Commit(Statement Store::*which, const Change& change, Bind bind) {
    Store* store = Acquire();
    if (!store) {
        LogRefused(change, "", "no store could be opened");
        return false;
    }
    sqlite3_stmt* stmt = (store->*which).get();
    const ResetOnExit reset(stmt);
    bind(stmt);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        LogRefused(change, Where(*store), sqlite3_errmsg(store->db.get()));
        return false;
    }
    return true;
}

// Looks the key up and returns `take(stmt)` when a row is found, `def` when not or on failure.
template <class T, class Take>
T Read(std::string_view key, T def, Take take) {
    Store* store = Acquire();
    if (!store)
        return def;
    sqlite3_stmt* stmt = store->select.get();
    const ResetOnExit reset(stmt);
    BindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        g_readFailureLogged = false;
        return take(stmt, std::move(def));
    }
    if (rc != SQLITE_DONE && !g_readFailureLogged) {
        g_readFailureLogged = true;
        Log::Error("Prefs: cannot read '" + std::string(key) + "' from " + Where(*store) + ": " +
                   sqlite3_errmsg(store->db.get()) + "; using defaults until reads succeed again");
    }
    return def;
}

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
    Close();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        Log::Error("Prefs: cannot create the data directory '" + dataDir +
                   "': " + (ec ? ec.message() : std::string("not a directory")));
        return false;
    }
    const std::string path = (fs::path(dataDir) / kFileName).string();
    OpenResult opened = OpenDatabase(path, true);
    if (opened.status == OpenStatus::Damaged) {
        std::string error;
        const std::optional<std::string> aside = MoveAside(path, error);
        if (!aside) {
            Log::Error("Prefs: '" + path + "' is damaged (" + opened.message +
                       ") and could not be moved aside (" + error + "); left it untouched");
            return false;
        }
        const std::string damage = opened.message;
        opened = OpenDatabase(path, true);
        if (opened.status == OpenStatus::Ok) {
            Log::Error("Prefs: '" + path + "' is damaged (" + damage + "); moved it to '" + *aside +
                       "' and started an empty store");
        } else {
            Log::Error("Prefs: '" + path + "' is damaged (" + damage + "); moved it to '" + *aside +
                       "' but cannot create a new store: " + opened.message);
            return false;
        }
    } else if (opened.status == OpenStatus::Failed) {
        Log::Error("Prefs: cannot open '" + path + "': " + opened.message);
        return false;
    }
    g_store = std::move(opened.store);
    return true;
}

void Prefs::Close() {
    g_store.reset();
}

bool Prefs::IsOpen() {
    return g_store != nullptr;
}

std::string Prefs::Path() {
    return g_store ? g_store->path : std::string();
}

std::string Prefs::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "kelvane").string();
    const char* home = std::getenv("HOME");
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "kelvane").string();
    return "./kelvane-data";
}

bool Prefs::SetInt(std::string_view key, int value) {
    return Commit(&Store::upsert, {"write", key}, [key, value](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, value);
    });
}

int Prefs::GetInt(std::string_view key, int def) {
    return Read(key, def, [](sqlite3_stmt* stmt, int fallback) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER)
            return fallback;
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
        // Only another program could have stored a wider integer; it is not an int key.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return fallback;
        return static_cast<int>(value);
    });
}

bool Prefs::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would silently lose the key's type.
    if (std::isnan(value)) {
        LogRefused({"write", key}, "", "NaN cannot be stored");
        return false;
    }
    return Commit(&Store::upsert, {"write", key}, [key, value](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_double(stmt, 2, static_cast<double>(value));
    });
}

float Prefs::GetFloat(std::string_view key, float def) {
    return Read(key, def, [](sqlite3_stmt* stmt, float fallback) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_FLOAT)
            return fallback;
        return static_cast<float>(sqlite3_column_double(stmt, 0));
    });
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Commit(&Store::upsert, {"write", key}, [key, value](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        BindText(stmt, 2, value);
    });
}

std::string Prefs::GetString(std::string_view key, std::string def) {
    return Read(key, std::move(def), [](sqlite3_stmt* stmt, std::string fallback) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT)
            return fallback;
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (!text)
            return fallback;
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    });
}

bool Prefs::HasKey(std::string_view key) {
    return Read(key, false, [](sqlite3_stmt*, bool) { return true; });
}

bool Prefs::DeleteKey(std::string_view key) {
    return Commit(&Store::erase, {"delete", key}, [key](sqlite3_stmt* stmt) { BindText(stmt, 1, key); });
}

bool Prefs::DeleteAll() {
    return Commit(&Store::eraseAll, {"delete", std::nullopt}, [](sqlite3_stmt*) {});
}

}  // namespace eng
