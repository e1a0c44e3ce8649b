#include "game/GameTypes.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/framework/core/ApplicationManager.h"
#include "game/framework/core/ApplicationManagerLoader.h"
#include "game/framework/core/AutoLoader.h"
#include "game/framework/core/Base.h"
#include "game/framework/core/TweenManager.h"
#include "game/framework/pool/PoolableElement.h"
#include "game/framework/pool/PoolsManager.h"
#include "game/framework/scriptable/AutoLoadableScriptable.h"
#include "game/framework/scriptable/ScriptableManager.h"
#include "game/framework/ui/BaseButton.h"
#include "game/framework/ui/BaseText.h"
#include "game/framework/ui/ButtonColor.h"
#include "game/framework/ui/ButtonImage.h"
#include "game/framework/ui/ButtonScale.h"
#include "game/framework/ui/CanvasElement.h"
#include "game/framework/ui/CanvasManager.h"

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
    eng::RegisterType<UI::CanvasElement, Core::Base>("CanvasElement");
    eng::RegisterType<UI::CanvasManager, Core::Base>("CanvasManager");
    eng::RegisterType<UI::BaseButton, Core::Base>("BaseButton");
    eng::RegisterType<UI::ButtonColor, UI::BaseButton>("ButtonColor");
    eng::RegisterType<UI::ButtonImage, UI::BaseButton>("ButtonImage");
    eng::RegisterType<UI::ButtonScale, UI::BaseButton>("ButtonScale");
    eng::RegisterType<UI::BaseText, Core::Base>("BaseText");

    Core::RegisterFrameworkStartup();
}

}  // namespace Kelvane
