#pragma once

#include "engine/audio/VolumeGroup.h"

namespace eng {

/// Process-wide audio output settings and the current world's volume groups.
class Audio {
public:
    /// Whether worlds whose audio starts from now on play through an output device. Off until the
    /// application turns it on (a headless run and the tests leave it off); without a device every
    /// source still plays, silently and with the same timing.
    static void Configure(bool openDevice);
    static bool opensDevice();

    /// Whether the current world plays through a device (false when none could be opened).
    static bool hasDevice();
    /// A group's volume in the current world, 0 to 1 (every group starts at 1). Values outside
    /// are clamped; a non-number is logged and ignored. Takes effect on the next frame.
    static float Volume(VolumeGroup group);
    static void SetVolume(VolumeGroup group, float volume);
};

}  // namespace eng
