#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/core/object/Ref.h"

namespace eng {

class AdScreen;
class GameObject;
class Text;
class Transform;
class World;

/// Draws the ad screen with the interface library, on a canvas of its own above every other
/// (kept across scene loads, made when the first ad comes up): a banner as a strip in its colour
/// with its label in its slot, a full-screen ad as a panel over the whole screen with its label,
/// its countdown and, for an interstitial, a close mark. Clicks on them go back to the screen.
class AdCanvasOverlay final : public AdOverlay {
public:
    /// Sorting order of the ads' canvas: above the game's interface.
    static constexpr int kSortingOrder = 30000;

    AdCanvasOverlay(World& world, AdScreen& screen);

    void BannerShown(const AdBannerView& banner) override;
    void BannerHidden(std::uint64_t id) override;
    void FullScreenShown(const AdFullScreenView& ad) override;
    void FullScreenChanged(const AdFullScreenView& ad) override;
    void FullScreenHidden(std::uint64_t id) override;

private:
    struct FullScreen {
        Ref<GameObject> root;
        Ref<Text> countdown;
        int shownSeconds = -1;
    };

    /// The layer a kind of element goes into, made with the canvas when first needed.
    Transform& Layer(bool fullScreen);
    void Remove(Ref<GameObject> object);

    World& world_;
    AdScreen& screen_;
    Ref<GameObject> canvas_;
    Ref<GameObject> banners_;
    Ref<GameObject> fullScreens_;
    std::map<std::uint64_t, Ref<GameObject>> bannerObjects_;
    std::map<std::uint64_t, FullScreen> fullScreenObjects_;
};

}  // namespace eng
