#include "engine/core/content/ContentProblem.h"

namespace eng {

std::string ContentProblem::ToString() const {
    return place.empty() ? file + ": " + message : file + ": " + place + ": " + message;
}

ContentProblem ContentProblem::MalformedJson(std::string file, std::string_view parserMessage) {
    // The parser's text reads "[json.exception...] parse error at line L, column C: what went wrong".
    ContentProblem problem{std::move(file), "", "malformed JSON: "};
    const std::size_t at = parserMessage.find("line ");
    const std::size_t colon = at == std::string_view::npos ? at : parserMessage.find(": ", at);
    if (colon == std::string_view::npos) {
        problem.message += parserMessage;
    } else {
        problem.place = parserMessage.substr(at, colon - at);
        problem.message += parserMessage.substr(colon + 2);
    }
    return problem;
}

}  // namespace eng
