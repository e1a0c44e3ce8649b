#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// A place in a content file as problems name it (`objects[2].components[0].fields.speed`): a chain
/// of keys and indices from the top of the file, written out only when a problem is reported, so
/// that walking a file costs nothing per level. A place refers to its parent and to its key's text,
/// which must both outlive it: places live on the stack of the walk, each made for the call that
/// visits its value (`Visit(value, place.Key("fields"))`). Internal to the scene loader.
class FilePlace {
public:
    /// The top of the file, written as "".
    FilePlace() = default;

    /// `this.key`, or `key` at the top of the file.
    FilePlace Key(std::string_view key) const { return FilePlace(this, key, 0); }
    /// `this[index]`.
    FilePlace Index(std::size_t index) const { return FilePlace(this, {}, index + 1); }

    std::string ToString() const;

private:
    FilePlace(const FilePlace* parent, std::string_view key, std::size_t indexPlusOne)
        : parent_(parent), key_(key), indexPlusOne_(indexPlusOne) {}

    void Append(std::string& text) const;

    const FilePlace* parent_ = nullptr;
    std::string_view key_;
    std::size_t indexPlusOne_ = 0;  // 0 for a key
};

}  // namespace eng
