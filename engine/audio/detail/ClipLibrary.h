#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {
class AudioClip;
class World;
}  // namespace eng

namespace eng::detail {

/// A world's clips by name: every procedural clip, made when the library is, and sound files read
/// on first use. Names that give no clip are remembered, so each is logged once.
class ClipLibrary {
public:
    explicit ClipLibrary(World& world);

    /// The clip, or the silent clip (logged the first time) when the name gives none.
    std::shared_ptr<AudioClip> Get(std::string_view name);
    /// A tenth of a second of silence.
    const std::shared_ptr<AudioClip>& silence() const { return silence_; }

private:
    std::shared_ptr<AudioClip> Load(const std::string& name);

    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::shared_ptr<AudioClip> silence_;
};

}  // namespace eng::detail
