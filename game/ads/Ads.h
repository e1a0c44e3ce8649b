#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

class MyAdmobScript;
class MySecondAdScript;

/// The one entry to both ad networks, living for the whole run on the object of the first scene
/// that has it; its two drivers sit on the same object. Screens reach it through `instance`.
class Ads : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<Ads>& type);

    eng::Ref<MyAdmobScript> admob;
    eng::Ref<MySecondAdScript> second;
    /// Both drivers use their networks' test identifiers and test mode.
    bool testMode = true;
    static inline bool removeAds = false;
    static inline eng::Ref<Ads> instance;

    /// `instance`, or null when no facade is registered: a scene started on its own (not through the
    /// first scene) has none. The first such call in a world logs a warning; the caller skips its
    /// ad calls.
    static Ads* InstanceOrWarn();
    /// For a driver's first frame: the facade on its object when the driver is to start; null when
    /// there is none (logged) or when it is a second facade, whose object is on its way out.
    static Ads* ForDriver(const eng::Component& driver);

    void showAdmobBannerOne();
    void showAdmobBannerTwo();
    void hideAdmobBannerOne();
    void hideAdmobBanenrTwo();
    void showAdmobBannerBottomLeft();
    void showAdmobBannerBottomRight();
    void hideAdmobBannerBottomLeft();
    void hideAdmobBannerBottomRight();
    void showAdmobSmartBanner();
    void hideAdmobSmartBanner();
    void showAdmobInterstitial();
    void showAdmobRewardedVideo();
    /// The full-screen ad of a scene change: the first network's interstitial when one is loaded
    /// (and the next one is requested at once), else the second network's.
    void ShowAdmobe_secondAds();
    void showSecondInterstitial();
    void showSecondBanner();
    void hideSecondBanner();
    void showSecondRewardedVideo();
    /// Writes "RemoveAds" = 1; no ad operation reads it.
    void RemoveAds();

protected:
    void OnValidate() override;
    void Start() override;
};
