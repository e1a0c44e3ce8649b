#include "game/GameTypes.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsDemo.h"
#include "game/ads/MyAdmobScript.h"
#include "game/ads/MySecondAdScript.h"
#include "game/framework/core/ApplicationManager.h"
#include "game/framework/core/ApplicationManagerLoader.h"
#include "game/framework/core/AutoLoader.h"
#include "game/framework/core/Base.h"
#include "game/framework/core/TweenManager.h"
#include "game/framework/pool/PoolableElement.h"
#include "game/framework/pool/PoolsManager.h"
#include "game/framework/scriptable/AutoLoadableScriptable.h"
#include "game/framework/scriptable/ScriptableManager.h"
#include "game/play/DesiredFrameRate.h"
#include "game/play/GameManager.h"

namespace Kelvane {

void RegisterGameTypes() {
    if (eng::TypeRegistry::Of<Zorvik::Core::Base>())
        return;

    using namespace Zorvik;
    // The auto-loadable services, in the order their set-up must run.
    eng::RegisterType<Scriptable::ScriptableManager>("ScriptableManager")
        .AutoLoad(&Scriptable::ScriptableManager::Initialize);
    eng::RegisterType<Pool::PoolsManager>("PoolsManager").AutoLoad(&Pool::PoolsManager::Initialize);
    eng::RegisterType<Core::ApplicationManagerLoader>("ApplicationManagerLoader")
        .AutoLoad(&Core::ApplicationManagerLoader::Initialize);
    eng::RegisterType<Core::TweenManager>("TweenManager").AutoLoad(&Core::TweenManager::Initialize);

    eng::RegisterType<Scriptable::AutoLoadableScriptable, eng::Component>("AutoLoadableScriptable");
    eng::RegisterType<Core::ApplicationManager, eng::Behaviour>("ApplicationManager");
    eng::RegisterType<Core::Base, eng::Behaviour>("Base");
    eng::RegisterType<Pool::PoolableElement, Core::Base>("PoolableElement");

    eng::RegisterType<GameManager, eng::Behaviour>("GameManager");
    eng::RegisterType<DesiredFrameRate, eng::Behaviour>("DesiredFrameRate");

    eng::RegisterType<Ads, eng::Behaviour>("Ads");
    eng::RegisterType<MyAdmobScript, eng::Behaviour>("MyAdmobScript");
    eng::RegisterType<MySecondAdScript, eng::Behaviour>("MySecondAdScript");
    eng::RegisterType<AdsDemo, eng::Behaviour>("AdsDemo");

    Core::RegisterFrameworkStartup();
}

}  // namespace Kelvane
