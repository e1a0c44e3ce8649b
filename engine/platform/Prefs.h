#pragma once

#include <string>
#include <string_view>

namespace eng {

/// The persistent key/value store of integers, floats and strings: one SQLite file,
/// `<dataDir>/prefs.sqlite`, holding settings, progress and cash. Main thread only.
///
/// Types: a key holds exactly one type, the one it was last written with. A typed read returns the
/// caller's default when the key is absent or holds another type (GetFloat of an int key, GetInt of a
/// float key, ...); it never converts.
///
/// Durability: every Set/Delete call is its own committed transaction before it returns; nothing is
/// cached or batched. The file is in WAL mode with synchronous=FULL, so a returned write has reached
/// the disk: it survives the process being killed at any point, and an OS crash or power loss.
///
/// Sharing: every read goes to the file, so a value another running copy of the game wrote is seen
/// by the next read. A write waits up to 5 s for another copy's lock before it fails.
///
/// Failure: no call throws. A write (Set/Delete) that does not reach the store (disk full, file not
/// writable, another copy's lock held past the wait, a value the store cannot hold) logs one error line
/// naming the key, the file and SQLite's reason, changes nothing and returns false; a write that is
/// committed returns true. Most callers can ignore the result: the store stays usable and the next write
/// tries again. A read that fails logs one error per run of failing reads and returns the default. Every call
/// on a store that is not open first opens DefaultDataDir(); if that fails the store runs on a temporary
/// in-memory database for the rest of the session (one warning says nothing will be saved), so play goes on.
///
/// Damage: a file that is not a database, is truncated, fails SQLite's quick check, or has a header
/// SQLite cannot save into (a schema format it does not know, or a write version that makes it open a
/// file the OS would let us write as read-only) is renamed to `prefs.sqlite.corrupt-<UTC time>` (with its
/// -wal/-shm/-journal files, never over an earlier such file), one error names both paths, and an empty
/// store starts in its place. A file that cannot be moved aside is left untouched and the store stays
/// closed. A file the OS will not let us write (permissions, a read-only directory or mount) is not
/// damage: it stays as it is, and what SQLite can still read reads while writes are refused.
class Prefs {
public:
    Prefs() = delete;

    /// Closes any open store, creates the directory tree and opens or creates `<dataDir>/prefs.sqlite`.
    /// Returns false (after one error line) when the directory or the file cannot be used; the store
    /// is then closed, and the next call opens DefaultDataDir() as described above.
    static bool Open(const std::string& dataDir);
    /// Finalises the connection; the next call reopens lazily. Safe when nothing is open.
    static void Close();
    /// True while a file store or the in-memory fallback is open.
    static bool IsOpen();
    /// The file in use, or empty when closed or running on the in-memory fallback.
    static std::string Path();

    /// `$XDG_DATA_HOME/kelvane` when that is an absolute path, else `$HOME/.local/share/kelvane`,
    /// else `./kelvane-data`.
    static std::string DefaultDataDir();

    /// True once committed; false (after one error line) when refused, with the previous value kept.
    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int def = 0);
    /// NaN cannot be stored: refused like a failed write (one error, false, previous value kept).
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    /// Any bytes, embedded NULs included.
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string def = "");

    /// Whether the key holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes the key; removing an absent key is not an error. False when refused, like a failed Set.
    static bool DeleteKey(std::string_view key);
    /// Removes every key. False when refused, like a failed Set.
    static bool DeleteAll();
};

}  // namespace eng
