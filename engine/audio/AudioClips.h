#pragma once

#include <memory>
#include <string_view>

namespace eng {

class AudioClip;

/// The clips the game plays, by name. The procedural ones below are synthesised together the
/// first time a world needs a clip; any other name is read from `content/sounds/<name>.wav` (or
/// the path `sounds/....wav` under the content root) on first use.
class AudioClips {
public:
    /// Every procedural clip. Shots per weapon kind, footsteps per surface, the player's and the
    /// weapons' cues, vehicles (the engine and rotor clips loop seamlessly) and two music loops.
    static constexpr std::string_view kNames[] = {
        "shot_pistol", "shot_rifle", "shot_shotgun", "shot_sniper",   "shot_rocket", "step_concrete",
        "step_grass",  "step_sand",  "step_metal",   "step_wood",     "step_water",  "land",
        "jump",        "zoom_in",    "zoom_out",     "weapon_change", "hit",         "explosion",
        "engine_idle", "engine_rev", "rotor",        "click",         "music_menu",  "music_battle",
    };

    /// The named clip of the current world. A name that is neither procedural nor a readable sound
    /// file is logged once and gives the silent clip; never null.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
};

}  // namespace eng
