/*
 * Forwards a handle's operations to the network of its ad, and reads the id, state and signals
 * straight from the shared ad record. Copies of a handle therefore see the same state.
 */
#include "engine/ads/KestrelAdObject.h"

#include <cassert>

#include "engine/ads/detail/KestrelAd.h"
#include "engine/ads/detail/KestrelNetwork.h"

namespace eng {

KestrelAdObject::KestrelAdObject(std::shared_ptr<detail::KestrelAd> ad) : ad_(std::move(ad)) {}

const std::string& KestrelAdObject::unitId() const {
    // Static, so the reference returned for an empty handle stays valid after the call.
    static const std::string kNone;
    return ad_ ? ad_->unitId : kNone;
}

const KestrelRequest* KestrelAdObject::request() const {
    return ad_ && ad_->request ? &*ad_->request : nullptr;
}

void KestrelAdObject::Load(const KestrelRequest& request) {
    // Both checks are needed: the handle may be empty, and an ad that outlives its world has no
    // network left to ask.
    if (ad_ && ad_->network())
        ad_->network()->Load(ad_, request);
}

bool KestrelAdObject::IsLoaded() const {
    return ad_ && ad_->state == detail::KestrelAd::State::Loaded;
}

void KestrelAdObject::Show() {
    if (ad_ && ad_->network())
        ad_->network()->Show(ad_);
}

void KestrelAdObject::Destroy() {
    if (ad_ && ad_->network())
        ad_->network()->Destroy(ad_);
}

AdSignal<>& KestrelAdObject::loaded() {
    // An empty handle has no signal to refer to, so callers test the handle first; the assert
    // checks this only in builds without NDEBUG.
    assert(ad_);
    return ad_->loaded;
}
AdSignal<const std::string&>& KestrelAdObject::failedToLoad() {
    assert(ad_);
    return ad_->failedToLoad;
}
AdSignal<>& KestrelAdObject::opening() {
    assert(ad_);
    return ad_->opening;
}
AdSignal<>& KestrelAdObject::closed() {
    assert(ad_);
    return ad_->closed;
}

AdSignal<>& KestrelAdObject::leftApplication() {
    assert(ad_);
    return ad_->leftApplication;
}
AdSignal<const std::string&>& KestrelAdObject::failedToShow() {
    assert(ad_);
    return ad_->failedToShow;
}
AdSignal<const KestrelReward&>& KestrelAdObject::userEarnedReward() {
    assert(ad_);
    return ad_->userEarnedReward;
}

}  // namespace eng
