#pragma once

#include <string>

#include "engine/ads/KestrelAdObject.h"

namespace eng {

/// A Kestrel interstitial: loaded ahead, shown once full screen. It closes on a click or after the
/// network's time; a click on the advertisement itself first leaves the application.
class KestrelInterstitial : public KestrelAdObject {
public:
    KestrelInterstitial() = default;
    /// An interstitial of the current world's network for the unit.
    explicit KestrelInterstitial(std::string unitId);

    /// Loaded and not yet shown.
    using KestrelAdObject::IsLoaded;
    /// Puts it up full screen; one that is not loaded is logged and not shown.
    using KestrelAdObject::Show;
    /// Releases it: it raises nothing more, though if it is up it stays up until it closes.
    using KestrelAdObject::Destroy;
    using KestrelAdObject::leftApplication;
};

}  // namespace eng
