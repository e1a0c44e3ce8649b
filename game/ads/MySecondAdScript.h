#pragma once

#include <string>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/core/sched/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

class Ads;

/// The driver of the second ad network: its default placement as a full-screen ad, and one banner.
class MySecondAdScript : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<MySecondAdScript>& type);

    eng::Ref<Ads> ads;
    /// The network's game identifier, seven decimal digits.
    std::string gameId;
    std::string rewardedPlacementId = "rewardedVideo";
    std::string bannerPlacementId = "bannerPlacement";

    /// Asks the network to show its default placement.
    void ShowInterstitial();
    /// Puts the banner at the bottom centre and shows it once its placement is ready.
    void ShowBanner();
    void HideBanner();
    void ShowRewardedVideo();

protected:
    void Start() override;

private:
    /// Asks every 0.5 s of scaled time until the banner placement is ready, then shows it.
    eng::Routine ShowBannerWhenReady();
};
