#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace eng {
class AudioClip;
}

namespace eng::detail {

/// The synthesiser of the clips the game names (AudioClips::kNames). Deterministic: each recipe
/// seeds its own noise, so a name always gives the same samples.
class ProceduralClips {
public:
    static constexpr int kRate = 22050;

    /// The clip made afresh, or null when no recipe has that name.
    static std::shared_ptr<AudioClip> Make(std::string_view name);

private:
    struct Shot {
        float seconds;
        float crackCutoff;  // Hz of the high-passed noise that makes the report's crack
        float crackDecay;   // seconds
        float thumpHz;
        float thumpDecay;
        float tailCutoff;  // Hz of the low-passed noise of the echo
        float tailDecay;
        std::uint32_t seed;
    };
    enum class Surface { Concrete, Grass, Sand, Metal, Wood, Water };

    static std::shared_ptr<AudioClip> MakeShot(std::string_view name, const Shot& shot);
    static std::shared_ptr<AudioClip> MakeRocket(std::string_view name);
    static std::shared_ptr<AudioClip> MakeExplosion(std::string_view name);
    static std::shared_ptr<AudioClip> MakeHit(std::string_view name);
    static std::shared_ptr<AudioClip> MakeSweep(std::string_view name, float fromHz, float toHz);
    static std::shared_ptr<AudioClip> MakeWeaponChange(std::string_view name);
    static std::shared_ptr<AudioClip> MakeClick(std::string_view name);

    static std::shared_ptr<AudioClip> MakeStep(std::string_view name, Surface surface);
    static std::shared_ptr<AudioClip> MakeLand(std::string_view name);
    static std::shared_ptr<AudioClip> MakeJump(std::string_view name);

    static std::shared_ptr<AudioClip> MakeEngine(std::string_view name, float firingHz, float roughness);
    static std::shared_ptr<AudioClip> MakeRotor(std::string_view name);

    static std::shared_ptr<AudioClip> MakeMusic(std::string_view name, bool battle);
};

}  // namespace eng::detail
