#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/ContentProblem.h"

namespace eng {

/// Parses the text of a content file. Nothing in the text makes it throw or recurse: malformed JSON,
/// a number too large for a double and arrays or objects nested more than kMaxNesting levels deep
/// are each reported as one problem at its line and column. Touches no engine state. Internal to the
/// content loaders.
///
/// `Json` is the loader's JSON value type: this is compiled for that one type in JsonParser.cpp, which
/// keeps the JSON library out of this header.
template <class Json>
class JsonParser {
public:
    /// The deepest nesting of arrays and objects a file may have: a scene at the deepest hierarchy
    /// the loader builds, with records and arrays in its fields, stays well inside it.
    static constexpr std::size_t kMaxNesting = 512;

    /// Parses `text` into `out`. False, with the problem appended to `problems` under `file`, when
    /// the text is not JSON within the limits; `out` is then null.
    static bool Parse(std::string_view text, Json& out, const std::string& file,
                      std::vector<ContentProblem>& problems);
};

}  // namespace eng
