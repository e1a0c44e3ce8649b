/*
 * Forwards ad calls to the drivers of two ad networks and keeps one facade registered across scene
 * loads. The first Ads to start stores itself in the static `instance`; a later one destroys its
 * own object. A driver asks ForDriver in its Start whether it may run, and other callers get the
 * facade from InstanceOrWarn. The calls for the first network go through `admob` and do nothing
 * when it is empty, while ShowAdmobe_secondAds picks the network by what is loaded at that moment.
 */
#include "game/ads/Ads.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "game/ads/MyAdmobScript.h"
#include "game/ads/MySecondAdScript.h"
#include "game/missions/ProgressKeys.h"

namespace {

/// Whether the world has warned that it has no facade.
struct MissingFacadeWarning {
    explicit MissingFacadeWarning(eng::World&) {}
    bool given = false;
};

}  // namespace

// Operations are found by these strings, so renaming one breaks any caller that keeps the name as
// text, such as a step of AdsDemo.
void Ads::Reflect(eng::TypeBuilder<Ads>& type) {
    type.Field<&Ads::admob>("admob")
        .Field<&Ads::second>("second")
        .Field<&Ads::testMode>("testMode")
        .Op<&Ads::showAdmobBannerOne>("showAdmobBannerOne")
        .Op<&Ads::showAdmobBannerTwo>("showAdmobBannerTwo")
        .Op<&Ads::hideAdmobBannerOne>("hideAdmobBannerOne")
        .Op<&Ads::hideAdmobBanenrTwo>("hideAdmobBanenrTwo")
        .Op<&Ads::showAdmobBannerBottomLeft>("showAdmobBannerBottomLeft")
        .Op<&Ads::showAdmobBannerBottomRight>("showAdmobBannerBottomRight")
        .Op<&Ads::hideAdmobBannerBottomLeft>("hideAdmobBannerBottomLeft")
        .Op<&Ads::hideAdmobBannerBottomRight>("hideAdmobBannerBottomRight")
        .Op<&Ads::showAdmobSmartBanner>("showAdmobSmartBanner")
        .Op<&Ads::hideAdmobSmartBanner>("hideAdmobSmartBanner")
        .Op<&Ads::showAdmobInterstitial>("showAdmobInterstitial")
        .Op<&Ads::showAdmobRewardedVideo>("showAdmobRewardedVideo")
        .Op<&Ads::ShowAdmobe_secondAds>("ShowAdmobe_secondAds")
        .Op<&Ads::showSecondInterstitial>("showSecondInterstitial")
        .Op<&Ads::showSecondBanner>("showSecondBanner")
        .Op<&Ads::hideSecondBanner>("hideSecondBanner")
        .Op<&Ads::showSecondRewardedVideo>("showSecondRewardedVideo")
        .Op<&Ads::RemoveAds>("RemoveAds");
}

Ads* Ads::InstanceOrWarn() {
    if (Ads* ads = instance.Get())
        return ads;
    // The flag is a service of the current world, not a static, so a new world warns once again.
    bool& given = eng::World::Current().Service<MissingFacadeWarning>().given;
    if (!given) {
        given = true;
        eng::Log::Warning(
            "Ads: no ad facade has been registered (the scene was started without the first "
            "scene); ad calls are skipped");
    }
    return nullptr;
}

// `instance` is still null when the driver's Start runs before the facade's; the facade on the
// object is accepted then too. Once another facade is registered, the driver gets null and must
// not start its network.
Ads* Ads::ForDriver(const eng::Component& driver) {
    Ads* facade = driver.GetComponent<Ads>();
    if (!facade) {
        const std::string type = driver.Type() ? driver.Type()->name : "An ad driver";
        eng::Log::Error(type + " on \"" + driver.name() +
                        "\": no Ads facade on its object; the driver stays off");
        return nullptr;
    }
    // Drivers of a second facade stay quiet: their object is destroyed at the end of the frame.
    if (instance && instance != facade)
        return nullptr;
    return facade;
}

void Ads::OnValidate() {
    if (!admob)
        eng::Log::Warning("Ads on \"" + name() + "\": admob names no MyAdmobScript; its ad calls do nothing");
    if (!second)
        eng::Log::Warning("Ads on \"" + name() +
                          "\": second names no MySecondAdScript; its ad calls do nothing");
}

void Ads::Start() {
    // Destruction waits until the end of the frame, so it is the return that keeps this copy from
    // replacing `instance`.
    if (instance) {
        eng::Destroy(gameObject());
        return;
    }
    // `instance` is used across scenes, so its object has to outlive the scene it came from.
    eng::DontDestroyOnLoad(gameObject());
    instance = this;
}

void Ads::showAdmobBannerOne() {
    if (admob)
        admob->RequestBannerOne();
}
void Ads::showAdmobBannerTwo() {
    if (admob)
        admob->RequestBannerTwo();
}
void Ads::hideAdmobBannerOne() {
    if (admob)
        admob->HideBannerOne();
}
void Ads::hideAdmobBanenrTwo() {
    if (admob)
        admob->HideBannerTwo();
}
void Ads::showAdmobBannerBottomLeft() {
    if (admob)
        admob->RequestBannerBottomLeft();
}
void Ads::showAdmobBannerBottomRight() {
    if (admob)
        admob->RequestBannerBottomRight();
}
void Ads::hideAdmobBannerBottomLeft() {
    if (admob)
        admob->HideBannerBottomLeft();
}
void Ads::hideAdmobBannerBottomRight() {
    if (admob)
        admob->HideBannerBottomRight();
}
void Ads::showAdmobSmartBanner() {
    if (admob)
        admob->RequestSmartBanner();
}
void Ads::hideAdmobSmartBanner() {
    if (admob)
        admob->HideSmartBanner();
}
void Ads::showAdmobInterstitial() {
    if (admob)
        admob->ShowInterstitial();
}
void Ads::showAdmobRewardedVideo() {
    if (admob)
        admob->ShowRewardedAd();
}

void Ads::ShowAdmobe_secondAds() {
    // Before the first driver has started it holds no interstitial: that counts as not loaded.
    MyAdmobScript* driver = MyAdmobScript::instance.Get();
    // Reads the static driver, not `admob`. Show has to come before RequestInterstitial, which
    // puts a new, unloaded ad into `interstitial`.
    if (driver && driver->interstitial.IsLoaded()) {
        driver->interstitial.Show();
        driver->RequestInterstitial();
    } else {
        // Also taken when there is no driver at all; with `second` empty as well, no ad appears.
        showSecondInterstitial();
    }
}

// MyAdmobScript calls this too, when its interstitial fails to load, so it does not run only at
// scene changes.
void Ads::showSecondInterstitial() {
    if (second)
        second->ShowInterstitial();
}

void Ads::showSecondBanner() {}
void Ads::hideSecondBanner() {}
void Ads::showSecondRewardedVideo() {}

void Ads::RemoveAds() {
    ProgressKeys::Set(ProgressKeys::RemoveAds, 1);
}
