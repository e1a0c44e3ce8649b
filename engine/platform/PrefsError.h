#pragma once

#include <stdexcept>

namespace eng {

/// Thrown by a Prefs write that did not reach the store (disk full, file not writable, lock held by
/// another process for longer than the busy timeout, a value the store cannot hold). what() names the
/// key and the file and ends with SQLite's own message.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
