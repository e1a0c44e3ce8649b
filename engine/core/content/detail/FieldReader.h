#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Quaternion.h"

namespace eng {

class FilePlace;
class FileProblems;
struct Color;
struct FieldInfo;
struct LayerMask;
struct RecordInfo;

/// Reads the values of a scene or prefab file into reflected fields. Every value that does not fit
/// is reported at its place in the file and leaves its field as it was; numbers are checked against
/// the range of their field, never converted out of it. References are not resolved
/// here: each reference value is checked and kept in `references()` for the caller to resolve once
/// every object of the file exists. Internal to the scene loader.
///
/// `Json` is the loader's JSON value type: the members are compiled for that one type in
/// FieldReader.cpp, which keeps the JSON library out of this header.
template <class Json>
class FieldReader {
public:
    /// A reference field waiting for its target.
    struct Reference {
        const FieldInfo* field;
        void* address;  // the field's storage, in its component, record or array
        /// An integer id, or an object of one string "path" or "prefab"; points into the file's
        /// document, which must outlive the resolution.
        const Json* value;
        std::string place;  // written out: the walk that made it is over when it is resolved
    };

    /// `problems` must outlive the reader.
    explicit FieldReader(FileProblems& problems) : problems_(problems) {}

    /// Sets the field of kind `field.kind` at `address` from `value`. A reference to null is set at
    /// once; any other reference is added to `references()`.
    void SetValue(const FieldInfo& field, void* address, const Json& value, const FilePlace& place);

    std::optional<bool> ReadBool(const Json& value, const FilePlace& place);
    /// A number within the range of a float.
    std::optional<float> ReadFloat(const Json& value, const FilePlace& place);
    /// An object, component or instance id: an integer within the range of std::int64_t.
    std::optional<std::int64_t> ReadId(const Json& value, const FilePlace& place);
    /// `what` names the expected value in the problem of a value that is not a string.
    std::optional<std::string> ReadString(const Json& value, const FilePlace& place,
                                          std::string_view what = "a string");
    /// An array of as many numbers as V (Vector2, Vector3 or Vector4) has components.
    template <class V>
    std::optional<V> ReadVector(const Json& value, const FilePlace& place);
    /// Euler degrees [x, y, z] or a quaternion {"x", "y", "z", "w"}.
    std::optional<Quaternion> ReadRotation(const Json& value, const FilePlace& place);
    /// A layer name or a layer number 0-31.
    std::optional<int> ReadLayer(const Json& value, const FilePlace& place);

    /// The references read so far, in reading order.
    const std::vector<Reference>& references() const { return references_; }

private:
    void SetRecord(const RecordInfo& record, void* address, const Json& value, const FilePlace& place);
    void SetEnum(const FieldInfo& field, void* address, const Json& value, const FilePlace& place);
    void QueueReference(const FieldInfo& field, void* address, const Json& value, const FilePlace& place);
    std::optional<int> ReadInt(const Json& value, const FilePlace& place);
    /// Reads `count` numbers from an array into `out`.
    bool ReadNumbers(const Json& value, std::size_t count, float* out, const FilePlace& place);
    std::optional<Color> ReadColor(const Json& value, const FilePlace& place);
    std::optional<LayerMask> ReadMask(const Json& value, const FilePlace& place);

    FileProblems& problems_;
    std::vector<Reference> references_;
};

}  // namespace eng
