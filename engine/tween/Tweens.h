#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace eng {

class TweenScheduler;

/// The tweening library's entry points: making tweens and sequences, global control and set-up.
///
/// A tween made in frame N reads its start value and takes its first step in frame N + 1 (a tween
/// made between frames: in the next frame), advancing by that frame's delta; it is never updated in
/// the frame it was made. Durations are in seconds; negative ones are logged and taken as 0.
/// Tweens of engine objects should be bound to them (Tween::SetLink) so that they die with them.
class Tweens {
public:
    // --- value tweens: `getter` is read once when the tween starts, `setter` runs every step ------
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                    float duration);
    /// Spherical interpolation along the shortest way.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    Quaternion end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    /// Euler angles in degrees, interpolated angle by angle; with RotateMode::Fast each angle turns
    /// the short way from its start value (a relative end value is always taken literally).
    static Tween ToAngles(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
    /// Types `endText` in from "" (markup kept whole and closed at every step; see TextTweener and
    /// RichTextReveal for the exact rule).
    static Tween Text(std::function<void(const std::string&)> setter, std::string endText, float duration);

    /// An empty sequence; build it before it starts on the next frame.
    static Sequence NewSequence();

    // --- global control: top-level tweens and sequences only --------------------------------------
    /// Pauses every tween; pausing twice is the same as once.
    static void PauseAll();
    /// Plays every paused tween, including ones paused one by one.
    static void PlayAll();
    /// Kills every tween with this id (exact match), completing first when asked; returns how many.
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    /// Whether a live tween has this id (paused ones count).
    static bool IsTweening(std::string_view id);
    static int TotalActive();
    /// Live and not paused.
    static int TotalPlaying();

    // --- set-up ---------------------------------------------------------------------------------
    /// Recycling of finished tweens is not implemented (a killed tween is never reused): asking for it
    /// logs a warning. Safe mode is accepted and needs no switch: bound tweens never touch destroyed
    /// objects either way.
    static void Init(bool recycleTweens, bool safeMode, TweenLogLevel logLevel);
    /// Reserves storage for this many simultaneous tweens and sequences, so steady play never
    /// reallocates. Negative counts are logged and ignored.
    static void SetCapacity(int tweens, int sequences);
    /// Ease of value and text tweens made from now on.
    static void SetDefaultEase(Ease ease);
    /// Clock of tweens and sequences made from now on.
    static void SetDefaultUpdateType(TweenUpdateType type);

    /// The current world's scheduler, behind all of this (direct updates in benchmarks). Asserts
    /// that a world exists.
    static TweenScheduler& Scheduler();
};

}  // namespace eng
