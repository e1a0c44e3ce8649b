#include "engine/core/content/detail/JsonParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/content/detail/FileOrderMap.h"

namespace eng {

// The loader's JSON value type (SceneLoader.cpp); the only one the parser is compiled for.
using LoaderJson = nlohmann::basic_json<FileOrderMap>;

namespace {

/// "line L, column C" of the character at `offset`, counted as the JSON parser counts them.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// The offset of the first bracket, outside strings, that opens an array or object more than
/// `limit` levels deep. Strings are delimited as the parser delimits them, so on any text the parser
/// accepts up to that bracket, this is the bracket where the builder below stops.
std::optional<std::size_t> FirstTooDeep(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

/// Builds the document from the parser's events with a stack of open containers, stopping at the
/// nesting limit. Keys are assigned, so a key written twice keeps its last value.
template <class Json>
class DocumentBuilder {
public:
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    DocumentBuilder(Json& root, std::size_t maxNesting) : root_(root), maxNesting_(maxNesting) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Integer value) { return Put(Json(value)); }
    bool number_unsigned(Unsigned value) { return Put(Json(value)); }
    bool number_float(Float value, const String&) { return Put(Json(value)); }
    bool string(String& value) { return Put(Json(std::move(value))); }
    bool binary(Binary& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(String& key) {
        member_ = &(*open_.back()->template get_ptr<typename Json::object_t*>())[std::move(key)];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string& token, const typename Json::exception& error) {
        error_ = Error{position, token, error.id, error.what()};
        return false;
    }

    struct Error {
        std::size_t position;  // characters read when it was found
        std::string token;
        int id;
        std::string what;
    };
    const std::optional<Error>& error() const { return error_; }
    bool tooDeep() const { return tooDeep_; }

private:
    /// Stores a value where the parser is: the top, the open array's end or the last key's member.
    Json* Put(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    bool Open(Json&& container) {
        if (open_.size() >= maxNesting_) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::size_t maxNesting_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    std::optional<Error> error_;
    bool tooDeep_ = false;
};

// The parser's error numbers (its exception ids) that the messages below tell apart.
constexpr int kNumberOverflow = 406;

}  // namespace

template <class Json>
bool JsonParser<Json>::Parse(std::string_view text, Json& out, const std::string& file,
                             std::vector<ContentProblem>& problems) {
    DocumentBuilder<Json> builder(out, kMaxNesting);
    if (Json::sax_parse(text, &builder))
        return true;
    out = nullptr;
    if (builder.tooDeep()) {
        const std::optional<std::size_t> at = FirstTooDeep(text, kMaxNesting);
        problems.push_back(
            {file, at ? LineAndColumn(text, *at) : std::string(),
             "arrays and objects nested more than " + std::to_string(kMaxNesting) + " levels deep"});
        return false;
    }
    const auto& error = *builder.error();
    if (error.id == kNumberOverflow) {
        const std::size_t start = error.position - std::min(error.position, error.token.size());
        problems.push_back({file, LineAndColumn(text, start), "number " + error.token + " is out of range"});
        return false;
    }
    problems.push_back(ContentProblem::MalformedJson(file, error.what));
    return false;
}

template class JsonParser<LoaderJson>;

}  // namespace eng
