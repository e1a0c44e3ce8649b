#pragma once

#include <string>
#include <string_view>

namespace eng {

/// One problem found in a content file.
struct ContentProblem {
    /// The file as opened (content root joined with its relative path).
    std::string file;
    /// Where in the file, as a path of keys and indices (`objects[2].components[0].fields.speed`),
    /// `line L, column C` for malformed JSON, or empty for the file as a whole.
    std::string place;
    std::string message;

    /// `file: place: message` (the place left out when empty).
    std::string ToString() const;

    /// The problem of a file the JSON parser rejected; `parserMessage` is the parser's text, whose
    /// "line L, column C" becomes the place.
    static ContentProblem MalformedJson(std::string file, std::string_view parserMessage);
};

}  // namespace eng
