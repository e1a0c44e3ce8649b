#pragma once

#include <string>

#include "engine/ads/AdSlot.h"
#include "engine/ads/KestrelAdObject.h"

namespace eng {

/// A Kestrel banner view: once loaded it stays up in its slot until destroyed (or loaded again).
/// A click opens the advertiser (opening, leftApplication) and the person comes back later (closed).
class KestrelBanner : public KestrelAdObject {
public:
    KestrelBanner() = default;
    /// A banner of the current world's network for the unit, of that width, in that slot.
    KestrelBanner(std::string unitId, AdBannerWidth width, AdSlot slot);

    /// Takes it off the screen for good; it raises nothing more. Does nothing a second time.
    using KestrelAdObject::Destroy;
    using KestrelAdObject::leftApplication;
};

}  // namespace eng
