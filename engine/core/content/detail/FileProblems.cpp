/*
 * Builds problem entries of file, place and message and appends them to a list. The overloads
 * taking a FilePlace write it out as text and pass it to those taking a string, and Expected words
 * its message and ends in Add.
 */
#include "engine/core/content/detail/FileProblems.h"

#include <nlohmann/json.hpp>

#include "engine/core/content/detail/FileOrderMap.h"
#include "engine/core/content/detail/FilePlace.h"

namespace eng {

// The loader's JSON value type (SceneLoader.cpp); the only one Expected is compiled for.
using LoaderJson = nlohmann::basic_json<FileOrderMap>;

namespace {

/// A JSON value as a message shows it: scalars as written, containers by their kind.
std::string Shown(const LoaderJson& value) {
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "an object";
    std::string text = value.dump();
    // The cut keeps 37 characters and adds three dots, so the shown text never exceeds 40.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

// The list may already hold problems; before_ records how many.
FileProblems::FileProblems(std::string file, std::vector<ContentProblem>& list)
    : file_(std::move(file)), list_(list), before_(list.size()) {}

void FileProblems::Add(const FilePlace& place, std::string message) {
    Add(place.ToString(), std::move(message));
}

void FileProblems::Add(std::string place, std::string message) {
    list_.push_back({file_, std::move(place), std::move(message)});
}

template <class Json>
void FileProblems::Expected(const FilePlace& place, std::string_view what, const Json& got) {
    Expected(place.ToString(), what, got);
}

// A string "fast" where a number belongs reads: expected a number, got "fast".
template <class Json>
void FileProblems::Expected(std::string place, std::string_view what, const Json& got) {
    Add(std::move(place), "expected " + std::string(what) + ", got " + Shown(got));
}

// The template bodies are only here, so callers elsewhere link against these two.
template void FileProblems::Expected(const FilePlace&, std::string_view, const LoaderJson&);
template void FileProblems::Expected(std::string, std::string_view, const LoaderJson&);

namespace problem_text {

// At the top of the file no dot is written: "" and "speed" give "speed".
std::string Key(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string Index(const std::string& place, std::size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

// The text goes between the quotes unescaped.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

}  // namespace problem_text

}  // namespace eng
