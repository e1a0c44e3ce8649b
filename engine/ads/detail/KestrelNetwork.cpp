/*
 * Takes an ad from load to close with simulated timing and fills. Load settles the outcome at once
 * but leaves it to Finish after the load delay; Finish then puts a banner up or leaves a
 * full-screen ad waiting for Show, and the screen's handlers bring back clicks and closing.
 * Signals other than the two load results go through Deliver, which looks at the ad's state again
 * when the delay is over. Initialize must have accepted an application id before a load can
 * succeed.
 */
#include "engine/ads/detail/KestrelNetwork.h"

#include <algorithm>

#include "engine/ads/AdScreen.h"
#include "engine/ads/KestrelAds.h"
#include "engine/ads/detail/AdSimulationState.h"
#include "engine/ads/detail/KestrelIds.h"
#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"

namespace eng::detail {
namespace {

constexpr Color kDefaultBackground{0.16f, 0.45f, 0.52f, 1.0f};

const char* SizeText(const KestrelAd& ad) {
    return ad.width == AdBannerWidth::FullWidth ? "full-width banner" : "320x50 banner";
}

}  // namespace

KestrelNetwork::KestrelNetwork(World& world)
    : simulation_(world.Service<AdSimulationState>()),
      screen_(world.Service<AdScreen>()),
      deliveries_(world) {}

KestrelNetwork::~KestrelNetwork() = default;

KestrelNetwork& KestrelNetwork::Current() {
    return World::Current().Service<KestrelNetwork>();
}

void KestrelNetwork::Initialize(const std::string& appId) {
    // A malformed id is logged and leaves publisher_ as it was, so an id accepted earlier stays in
    // force.
    std::optional<std::string> publisher = KestrelAppPublisher(appId);
    if (!publisher) {
        Log::Error("Kestrel: \"" + appId +
                   "\" is not an application id (kestrel-app:<10 digits>:<6 digits>); ads will not load");
        return;
    }
    publisher_ = std::move(publisher);
}

std::shared_ptr<KestrelAd> KestrelNetwork::Create(KestrelAd::Format format, std::string unitId, AdSlot slot,
                                                  AdBannerWidth width) {
    auto ad = std::make_shared<KestrelAd>();
    ad->format = format;
    ad->unitId = std::move(unitId);
    ad->slot = slot;
    ad->width = width;
    ad->owner = this;
    // The ad holds only a weak pointer to the network's token. It expires with the network, and
    // KestrelAd::network() then gives null instead of the dangling owner.
    ad->alive = alive_;
    return ad;
}

std::string KestrelNetwork::RefusalOf(const KestrelAd& ad) const {
    if (!publisher_)
        return "Kestrel has not been initialised with an application id";
    const std::optional<std::string> publisher = KestrelUnitPublisher(ad.unitId);
    if (!publisher)
        return "Invalid ad unit id \"" + ad.unitId + "\"";
    // With the application kestrel-app:1234567890:000001, the unit kestrel-unit:1234567890:000002
    // passes because the ten digits agree. A sample unit passes under any publisher, but its id
    // has to parse first.
    if (*publisher != *publisher_ && !IsKestrelSampleUnit(ad.unitId))
        return "Ad unit \"" + ad.unitId + "\" belongs to another publisher";
    return "";
}

void KestrelNetwork::Load(const std::shared_ptr<KestrelAd>& ad, const KestrelRequest& request) {
    if (ad->state == KestrelAd::State::Destroyed)
        return;
    // Counted before the refusal checks, so loads that end in failure are included; loads of a
    // destroyed ad are not.
    ++loadCount_;
    if (ad->bannerOnScreen) {
        // A banner that loads again keeps its slot but shows the new ad only once it has one.
        screen_.HideBanner(ad->bannerOnScreen);
        ad->bannerOnScreen = 0;
    }
    ad->request = request;
    ad->state = KestrelAd::State::Loading;
    // The pending callback keeps this number. If a second load starts while the first is waiting,
    // the ad moves from 1 to 2 and Finish drops the result that carries 1.
    const std::uint64_t generation = ++ad->loadGeneration;
    // Judged with the publisher known at this moment: an Initialize during the delay does not
    // rescue a load that was already refused.
    std::string failure = RefusalOf(*ad);
    // Every load draws, refused or not, so that one seed gives the same fills whatever the ids.
    const bool filled = simulation_.Fills(simulation_.settings.kestrel.fillRate);
    // A refusal takes precedence over the draw, so the app hears the specific reason and not "No
    // fill".
    if (failure.empty() && !filled)
        failure = "No fill";
    deliveries_.After(simulation_.settings.kestrel.loadSeconds,
                      [this, ad, generation, failure] { Finish(ad, generation, failure); });
}

void KestrelNetwork::Finish(const std::shared_ptr<KestrelAd>& ad, std::uint64_t generation,
                            const std::string& failure) {
    // The state test drops the result of an ad destroyed in the meantime, and the generation test
    // that of a load overtaken by a newer one.
    if (ad->state != KestrelAd::State::Loading || ad->loadGeneration != generation)
        return;
    if (!failure.empty()) {
        ad->state = KestrelAd::State::Failed;
        ad->failedToLoad.Raise(failure);
        return;
    }
    // The state changes before the signal is raised, so a handler that calls Show straight from
    // loaded finds the ad ready. A banner is likewise up, with its screen id stored, by the time
    // handlers run.
    ad->state = KestrelAd::State::Loaded;
    if (ad->format == KestrelAd::Format::Banner)
        PutUp(ad);
    ad->loaded.Raise();
}

bool KestrelNetwork::IsTestAd(const KestrelAd& ad) const {
    // A sample unit counts as a test ad whatever the request says; another unit needs the
    // simulator's device among the test devices of its latest request. The result only changes the
    // label.
    if (IsKestrelSampleUnit(ad.unitId))
        return true;
    return ad.request && std::ranges::find(ad.request->testDevices, KestrelAds::kSimulatorDevice) !=
                             ad.request->testDevices.end();
}

std::string KestrelNetwork::Label(const KestrelAd& ad) const {
    std::string label = "Kestrel ";
    label += ad.format == KestrelAd::Format::Banner         ? SizeText(ad)
             : ad.format == KestrelAd::Format::Interstitial ? "interstitial"
                                                            : "rewarded video";
    label += IsTestAd(ad) ? " - Test ad" : " - Ad";
    if (ad.request) {
        for (const std::string& keyword : ad.request->keywords) label += " #" + keyword;
        if (ad.request->childDirected)
            label += " (for children)";
    }
    return label;
}

Color KestrelNetwork::Background(const KestrelAd& ad) const {
    if (ad.request) {
        // The extra holds the colour without its leading "#", which is added here: "ff0000" is
        // parsed as "#ff0000". A missing or unparsable value ends in the default colour.
        if (const auto found = ad.request->extras.find("color_bg"); found != ad.request->extras.end()) {
            if (const std::optional<Color> color = Color::FromHex("#" + found->second))
                return *color;
        }
    }
    return kDefaultBackground;
}

template <class Raise>
void KestrelNetwork::Deliver(const std::shared_ptr<KestrelAd>& ad, float seconds, Raise raise) {
    // The state is tested when the delay is over, not when the signal is queued, so a Destroy in
    // between silences it. The captured pointer keeps the ad alive until then.
    deliveries_.After(seconds, [ad, raise] {
        if (ad->state != KestrelAd::State::Destroyed)
            raise(*ad);
    });
}

void KestrelNetwork::PutUp(const std::shared_ptr<KestrelAd>& ad) {
    AdBannerView view;
    view.slot = ad->slot;
    view.width = ad->width;
    view.label = Label(*ad);
    view.background = Background(*ad);
    // The id returned here is what Load and Destroy later use to take this banner down. A click
    // queues opening and leftApplication without delay, and closed after the configured return
    // time.
    ad->bannerOnScreen = screen_.ShowBanner(view, [this, ad] {
        // Opening the advertiser's page leaves the application; the person comes back later.
        Deliver(ad, 0, [](KestrelAd& a) { a.opening.Raise(); });
        Deliver(ad, 0, [](KestrelAd& a) { a.leftApplication.Raise(); });
        Deliver(ad, simulation_.settings.kestrel.returnSeconds, [](KestrelAd& a) { a.closed.Raise(); });
    });
}

void KestrelNetwork::Show(const std::shared_ptr<KestrelAd>& ad) {
    const bool rewarded = ad->format == KestrelAd::Format::Rewarded;
    // Only a loaded ad passes, and ShowFullScreen moves it on to Showing, so one load gives one
    // show. A second Show without a new load ends in this branch.
    if (ad->state != KestrelAd::State::Loaded) {
        // Only a rewarded ad reports the refusal to the app, and that through Deliver, so the
        // signal is not raised by this call itself.
        if (rewarded) {
            Deliver(ad, 0,
                    [](KestrelAd& a) { a.failedToShow.Raise("The rewarded ad is not ready to be shown"); });
        } else {
            Log::Warning("Kestrel: an interstitial that has not loaded cannot be shown");
        }
        return;
    }
    const auto& settings = simulation_.settings.kestrel;
    ShowFullScreen(ad, rewarded ? AdFullScreenKind::RewardedVideo : AdFullScreenKind::Interstitial,
                   rewarded ? settings.rewardedSeconds : settings.interstitialSeconds);
}

void KestrelNetwork::ShowFullScreen(const std::shared_ptr<KestrelAd>& ad, AdFullScreenKind kind,
                                    float seconds) {
    // Set before the screen receives the handlers, so that the Shown set by Closed comes after it
    // and is not overwritten here.
    ad->state = KestrelAd::State::Showing;
    AdFullScreenView view;
    view.kind = kind;
    view.label = Label(*ad);
    view.background = Background(*ad);
    view.seconds = seconds;
    AdScreen::FullScreenHandlers handlers;
    handlers.leftApplication = [this, ad] {
        Deliver(ad, 0, [](KestrelAd& a) { a.leftApplication.Raise(); });
    };
    handlers.closed = [this, ad](bool finished) { Closed(ad, finished); };
    screen_.ShowFullScreen(view, std::move(handlers));
    Deliver(ad, 0, [](KestrelAd& a) { a.opening.Raise(); });
}

void KestrelNetwork::Closed(const std::shared_ptr<KestrelAd>& ad, bool finished) {
    // Destroyed has to stay final. Replacing it with Shown would let Deliver raise signals again
    // on an ad the app has given up.
    if (ad->state == KestrelAd::State::Destroyed)
        return;
    ad->state = KestrelAd::State::Shown;
    if (finished) {
        // The reward is copied into the callback and queued ahead of closed. An ad that did not
        // finish gets closed alone.
        const KestrelReward reward{simulation_.settings.kestrel.rewardType,
                                   simulation_.settings.kestrel.rewardAmount};
        Deliver(ad, 0, [reward](KestrelAd& a) { a.userEarnedReward.Raise(reward); });
    }
    Deliver(ad, 0, [](KestrelAd& a) { a.closed.Raise(); });
}

void KestrelNetwork::Destroy(const std::shared_ptr<KestrelAd>& ad) {
    // A full-screen ad already up plays out on the screen; the app hears nothing more from it.
    ad->state = KestrelAd::State::Destroyed;
    // Clearing the id makes a second Destroy leave the screen alone.
    if (ad->bannerOnScreen) {
        screen_.HideBanner(ad->bannerOnScreen);
        ad->bannerOnScreen = 0;
    }
}

}  // namespace eng::detail
