#include "game/ads/MySecondAdScript.h"

#include "engine/ads/PylonAds.h"
#include "engine/ads/PylonBanner.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/ads/Ads.h"

void MySecondAdScript::Reflect(eng::TypeBuilder<MySecondAdScript>& type) {
    type.Field<&MySecondAdScript::gameId>("gameId")
        .Field<&MySecondAdScript::rewardedPlacementId>("rewardedPlacementId")
        .Field<&MySecondAdScript::bannerPlacementId>("bannerPlacementId")
        .Op<&MySecondAdScript::ShowInterstitial>("ShowInterstitial")
        .Op<&MySecondAdScript::ShowBanner>("ShowBanner")
        .Op<&MySecondAdScript::HideBanner>("HideBanner")
        .Op<&MySecondAdScript::ShowRewardedVideo>("ShowRewardedVideo");
}

void MySecondAdScript::Start() {
    ads = Ads::ForDriver(*this);
    if (!ads)
        return;
    eng::PylonAds::Initialize(gameId, ads->testMode);
}

void MySecondAdScript::ShowInterstitial() {
    eng::PylonAds::Show();
}

void MySecondAdScript::ShowBanner() {
    eng::PylonBanner::SetPosition(eng::AdSlot::Bottom);
    StartRoutine(ShowBannerWhenReady());
}

eng::Routine MySecondAdScript::ShowBannerWhenReady() {
    while (!eng::PylonAds::IsReady(bannerPlacementId)) co_await eng::Seconds(0.5f);
    eng::PylonBanner::Show(bannerPlacementId);
}

void MySecondAdScript::HideBanner() {}

void MySecondAdScript::ShowRewardedVideo() {}
