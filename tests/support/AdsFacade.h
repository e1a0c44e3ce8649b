#pragma once

#include <string>

#include "engine/ads/PylonAds.h"
#include "engine/core/object/GameObject.h"
#include "game/GameTypes.h"
#include "game/ads/Ads.h"
#include "game/ads/MyAdmobScript.h"
#include "game/ads/MySecondAdScript.h"

namespace test {

/// The ad facade and its two drivers on one object of the current world, as the first scene holds
/// them (the second network with its sample game id). They start on the next frame.
struct AdsFacade {
    eng::GameObject* object = nullptr;
    Ads* ads = nullptr;
    MyAdmobScript* admob = nullptr;
    MySecondAdScript* second = nullptr;

    static AdsFacade Make(const std::string& name = "Ads") {
        Kelvane::RegisterGameTypes();
        AdsFacade made;
        made.object = &eng::GameObject::Create(name);
        made.ads = &made.object->AddComponent<Ads>();
        made.admob = &made.object->AddComponent<MyAdmobScript>();
        made.second = &made.object->AddComponent<MySecondAdScript>();
        made.ads->admob = made.admob;
        made.ads->second = made.second;
        made.second->gameId = eng::PylonAds::kSampleGameId;
        return made;
    }
};

}  // namespace test
