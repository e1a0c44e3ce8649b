/*
 * Turns a clip name into freshly synthesised audio. A table built on each call pairs names with
 * recipes; a linear search runs the one whose name matches exactly and hands back its clip, so no
 * samples are made for the others. Nothing is cached here, and asking twice does the synthesis
 * twice.
 */
#include "engine/audio/detail/synth/ProceduralClips.h"

#include <functional>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace eng::detail {

// The recipes capture `name` by reference, which holds because the chosen one runs before this
// returns; do not keep a recipe beyond the call.
std::shared_ptr<AudioClip> ProceduralClips::Make(std::string_view name) {
    using Recipe = std::function<std::shared_ptr<AudioClip>()>;
    // The shots share one recipe; what tells them apart is the weight of the crack, the body and
    // the echo, and how long each rings.
    const std::pair<std::string_view, Recipe> recipes[] = {
        {"shot_pistol",
         [&] {
             // Values follow the field order of Shot: 0.35 s long, a crack above 3000 Hz fading
             // over 12 ms, a 190 Hz body over 50 ms, an echo below 2200 Hz over 70 ms, seed 11.
             return MakeShot(name, {0.35f, 3000, 0.012f, 190, 0.05f, 2200, 0.07f, 11});
         }},
        {"shot_rifle",
         [&] {
             return MakeShot(name, {0.5f, 4500, 0.018f, 130, 0.07f, 1800, 0.12f, 23});
         }},
        {"shot_shotgun",
         [&] {
             return MakeShot(name, {0.7f, 1800, 0.04f, 75, 0.12f, 900, 0.2f, 37});
         }},
        {"shot_sniper",
         [&] {
             return MakeShot(name, {1.1f, 6500, 0.01f, 95, 0.09f, 1200, 0.35f, 41});
         }},
        {"shot_rocket", [&] { return MakeRocket(name); }},
        {"step_concrete", [&] { return MakeStep(name, Surface::Concrete); }},
        {"step_grass", [&] { return MakeStep(name, Surface::Grass); }},
        {"step_sand", [&] { return MakeStep(name, Surface::Sand); }},
        {"step_metal", [&] { return MakeStep(name, Surface::Metal); }},
        {"step_wood", [&] { return MakeStep(name, Surface::Wood); }},
        {"step_water", [&] { return MakeStep(name, Surface::Water); }},
        {"land", [&] { return MakeLand(name); }},
        {"jump", [&] { return MakeJump(name); }},
        {"zoom_in", [&] { return MakeSweep(name, 500, 1400); }},
        {"zoom_out", [&] { return MakeSweep(name, 1400, 500); }},
        {"weapon_change", [&] { return MakeWeaponChange(name); }},
        {"hit", [&] { return MakeHit(name); }},
        {"explosion", [&] { return MakeExplosion(name); }},
        {"engine_idle", [&] { return MakeEngine(name, 28, 0.15f); }},
        {"engine_rev", [&] { return MakeEngine(name, 70, 0.35f); }},
        {"rotor", [&] { return MakeRotor(name); }},
        {"click", [&] { return MakeClick(name); }},
        {"music_menu", [&] { return MakeMusic(name, false); }},
        {"music_battle", [&] { return MakeMusic(name, true); }},
    };
    for (const auto& [recipeName, recipe] : recipes) {
        if (recipeName == name)
            return recipe();
    }
    // An unknown name is not logged here; the caller has to test for null.
    return nullptr;
}

}  // namespace eng::detail
