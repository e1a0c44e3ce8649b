#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/ContentProblem.h"

namespace eng {

class FilePlace;

/// The problems of one scene or prefab file, appended to the caller's list as they are found, each
/// at its place in the file. Internal to the scene loader.
class FileProblems {
public:
    /// `list` must outlive this; what it already holds is not this file's.
    FileProblems(std::string file, std::vector<ContentProblem>& list);

    void Add(const FilePlace& place, std::string message);
    /// For a place kept written out (a reference or id, reported after the walk).
    void Add(std::string place, std::string message);
    /// Adds "expected `what`, got ..." with the value a scalar as written (long ones cut) or a
    /// container by its kind. `Json` is the loader's JSON value type: this is compiled for that one
    /// type in FileProblems.cpp, which keeps the JSON library out of this header.
    template <class Json>
    void Expected(const FilePlace& place, std::string_view what, const Json& got);
    /// The same at a place kept written out (readers of small files that build their places as text).
    template <class Json>
    void Expected(std::string place, std::string_view what, const Json& got);

    /// Whether nothing was added to the list since this was made, neither for this file nor by another
    /// one loaded on its behalf (a prefab it uses).
    bool Clean() const { return list_.size() == before_; }
    /// The caller's list, for another file loaded on this one's behalf to report to.
    std::vector<ContentProblem>& list() { return list_; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::vector<ContentProblem>& list_;
    std::size_t before_;
};

/// How names are written in problem texts.
namespace problem_text {
/// A place written out: `place.key`, or `key` at the top of the file.
std::string Key(const std::string& place, std::string_view key);
/// A place written out: `place[index]`.
std::string Index(const std::string& place, std::size_t index);

/// The text between double quotes, as it is (no escaping).
std::string Quoted(std::string_view text);

}  // namespace problem_text

}  // namespace eng
