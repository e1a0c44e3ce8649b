#include "game/GameTypes.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsDemo.h"
#include "game/ads/MyAdmobScript.h"
#include "game/ads/MySecondAdScript.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyDamagable.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/enemies/ZombieDamagable.h"
#include "game/enemies/ZombieHealthBar.h"
#include "game/enemies/ZombieDamagableHead.h"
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
#include "game/play/DesiredFrameRate.h"
#include "game/play/GameManager.h"
#include "game/player/AbstractBullet.h"
#include "game/player/AbstractGrenade.h"
#include "game/player/BulletDecals.h"
#include "game/player/DesktopInput.h"
#include "game/player/EnemyBullet.h"
#include "game/player/FloatingLabel.h"
#include "game/player/FootsetpData.h"
#include "game/player/FootstepSounds.h"
#include "game/player/HeadBob.h"
#include "game/player/MenuSoundManager.h"
#include "game/player/PlayerAutoshoot.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerGrenade.h"
#include "game/player/PlayerGrenadeProjectile.h"
#include "game/player/PlayerMenuWeapon.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/PracticeTarget.h"
#include "game/player/TPSCamera.h"
#include "game/player/Touchpad.h"
#include "game/player/VirtualJoystick.h"
#include "game/player/WeaponIcons.h"
#include "game/player/WeaponPickUp.h"
#include "game/player/WeaponPickUpAdditional.h"
#include "game/player/WeaponSway.h"
#include "game/ui/hud/ControlSchemeSwitch.h"
#include "game/ui/hud/Downloading.h"
#include "game/ui/hud/EnemyHeadshot.h"
#include "game/ui/hud/EnemyRadarableObject.h"
#include "game/ui/hud/Finish.h"
#include "game/ui/hud/Pause.h"
#include "game/ui/hud/PermanentMobileInput.h"
#include "game/ui/hud/PlayerBulletsCount.h"
#include "game/ui/hud/PlayerCrosshair.h"
#include "game/ui/hud/PlayerHP.h"
#include "game/ui/hud/PlayerHitMarker.h"
#include "game/ui/hud/PlayerMobileInput.h"
#include "game/ui/hud/PlayerWeaponMobileInput.h"
#include "game/ui/hud/PointerStay.h"
#include "game/ui/hud/Radar.h"
#include "game/ui/hud/RadarableObject.h"
#include "game/ui/hud/VehicleDetection.h"
#include "game/ui/hud/VehicleMobileInput.h"
#include "game/ui/hud/WeaponChoose.h"
#include "game/ui/hud/WeaponChooseButton.h"
#include "game/ui/hud/WeaponChooseButtonMobile.h"
#include "game/ui/hud/ZombieRadarableObject.h"
#include "game/vehicles/PlayerVehicleAbility.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleHP.h"
#include "game/vehicles/WheelDrive.h"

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
    eng::RegisterType<Zorvik::UI::CanvasElement, Core::Base>("CanvasElement");
    eng::RegisterType<Zorvik::UI::CanvasManager, Core::Base>("CanvasManager");
    eng::RegisterType<Zorvik::UI::BaseButton, Core::Base>("BaseButton");
    eng::RegisterType<Zorvik::UI::ButtonColor, Zorvik::UI::BaseButton>("ButtonColor");
    eng::RegisterType<Zorvik::UI::ButtonImage, Zorvik::UI::BaseButton>("ButtonImage");
    eng::RegisterType<Zorvik::UI::ButtonScale, Zorvik::UI::BaseButton>("ButtonScale");
    eng::RegisterType<Zorvik::UI::BaseText, Core::Base>("BaseText");

    eng::RegisterType<BulletDecals, eng::Component>("BulletDecals");
    eng::RegisterType<AbstractBullet, eng::Behaviour>("AbstractBullet");
    eng::RegisterType<PlayerBullet, AbstractBullet>("PlayerBullet");
    eng::RegisterType<EnemyDamagable, eng::Behaviour>("EnemyDamagable");
    eng::RegisterType<EnemyDamagableHead, EnemyDamagable>("EnemyDamagableHead");
    eng::RegisterType<ZombieDamagable, eng::Behaviour>("ZombieDamagable");
    eng::RegisterType<ZombieDamagableHead, ZombieDamagable>("ZombieDamagableHead");
    eng::RegisterType<Touchpad, eng::Behaviour>("Touchpad");
    eng::RegisterType<VirtualJoystick, eng::Behaviour>("VirtualJoystick");
    eng::RegisterType<FootsetpData, eng::Component>("FootsetpData");
    eng::RegisterType<FootstepSounds, eng::Behaviour>("FootstepSounds");
    eng::RegisterType<MenuSoundManager, eng::Behaviour>("MenuSoundManager");
    eng::RegisterType<DesktopInput, eng::Behaviour>("DesktopInput");
    eng::RegisterType<HeadBob, eng::Behaviour>("HeadBob");
    eng::RegisterType<TPSCamera, Core::Base>("TPSCamera");

    eng::RegisterType<EnemyBullet, AbstractBullet>("EnemyBullet");
    eng::RegisterType<PracticeTarget, EnemyDamagable>("PracticeTarget");
    eng::RegisterType<PlayerBehaviour, Core::Base>("PlayerBehaviour");
    eng::RegisterType<PlayerWeapon, Core::Base>("PlayerWeapon");
    eng::RegisterType<WeaponPickUp, Core::Base>("WeaponPickUp");
    eng::RegisterType<WeaponPickUpAdditional, Core::Base>("WeaponPickUpAdditional");
    eng::RegisterType<WeaponSway, Core::Base>("WeaponSway");
    eng::RegisterType<PlayerAutoshoot, Core::Base>("PlayerAutoshoot");
    eng::RegisterType<PlayerMenuWeapon, Core::Base>("PlayerMenuWeapon");
    eng::RegisterType<WeaponIcons, Scriptable::AutoLoadableScriptable>("WeaponIcons");
    eng::RegisterType<AbstractGrenade, Core::Base>("AbstractGrenade");
    eng::RegisterType<EnemyWeapon, Core::Base>("EnemyWeapon");
    eng::RegisterType<PlayerGrenade, AbstractGrenade>("PlayerGrenade");
    eng::RegisterType<PlayerGrenadeProjectile, Core::Base>("PlayerGrenadeProjectile");
    eng::RegisterType<FloatingLabel, eng::Behaviour>("FloatingLabel");
    eng::RegisterType<EnemyBehaviour, Core::Base>("EnemyBehaviour");
    eng::RegisterType<EnemyHealthBar, eng::Behaviour>("EnemyHealthBar");
    eng::RegisterType<EnemyGenerator, eng::Behaviour>("EnemyGenerator");
    eng::RegisterType<ZombieBehaviour, Core::Base>("ZombieBehaviour");
    eng::RegisterType<ZombieHealthBar, eng::Behaviour>("ZombieHealthBar");
    eng::RegisterType<Helicopter, Core::Base>("Helicopter");
    eng::RegisterType<Vehicle, Core::Base>("Vehicle");
    eng::RegisterType<WheelDrive, eng::Behaviour>("WheelDrive");
    eng::RegisterType<VehicleHP, Core::Base>("VehicleHP");
    eng::RegisterType<PlayerVehicleAbility, eng::Behaviour>("PlayerVehicleAbility");

    eng::RegisterType<Kelvane::UI::Radar, Zorvik::UI::CanvasElement>("Radar");
    eng::RegisterType<Kelvane::UI::PlayerCrosshair, Zorvik::UI::CanvasElement>("PlayerCrosshair");
    eng::RegisterType<Kelvane::UI::PlayerHP, Zorvik::UI::CanvasElement>("PlayerHP");
    eng::RegisterType<Kelvane::UI::PlayerHitMarker, Zorvik::UI::CanvasElement>("PlayerHitMarker");
    eng::RegisterType<Kelvane::UI::PlayerBulletsCount, Zorvik::UI::CanvasElement>("PlayerBulletsCount");
    eng::RegisterType<Kelvane::UI::EnemyHeadshot, Zorvik::UI::CanvasElement>("EnemyHeadshot");
    eng::RegisterType<Kelvane::UI::Pause, Zorvik::UI::CanvasElement>("Pause");
    eng::RegisterType<Kelvane::UI::Finish, Zorvik::UI::CanvasElement>("Finish");
    eng::RegisterType<Kelvane::UI::Downloading, Zorvik::UI::CanvasElement>("Downloading");
    eng::RegisterType<Kelvane::UI::WeaponChoose, Zorvik::UI::CanvasElement>("WeaponChoose");
    eng::RegisterType<Kelvane::UI::WeaponChooseDesktop, Kelvane::UI::WeaponChoose>("WeaponChooseDesktop");
    eng::RegisterType<Kelvane::UI::WeaponChooseMobile, Kelvane::UI::WeaponChoose>("WeaponChooseMobile");
    eng::RegisterType<Kelvane::UI::WeaponChooseButton, Core::Base>("WeaponChooseButton");
    eng::RegisterType<Kelvane::UI::WeaponChooseButtonMobile, Kelvane::UI::WeaponChooseButton>(
        "WeaponChooseButtonMobile");
    eng::RegisterType<Kelvane::UI::PermanentMobileInput, Zorvik::UI::CanvasElement>("PermanentMobileInput");
    eng::RegisterType<Kelvane::UI::PlayerMobileInput, Zorvik::UI::CanvasElement>("PlayerMobileInput");
    eng::RegisterType<Kelvane::UI::PlayerWeaponMobileInput, Zorvik::UI::CanvasElement>(
        "PlayerWeaponMobileInput");
    eng::RegisterType<Kelvane::UI::VehicleMobileInput, Zorvik::UI::CanvasElement>("VehicleMobileInput");
    eng::RegisterType<Kelvane::UI::VehicleDetection, Zorvik::UI::CanvasElement>("VehicleDetection");
    eng::RegisterType<Kelvane::UI::PointerStay, eng::Behaviour>("PointerStay");
    eng::RegisterType<Kelvane::UI::ControlSchemeSwitch, eng::Behaviour>("ControlSchemeSwitch");
    eng::RegisterType<Kelvane::UI::RadarableObject, Core::Base>("RadarableObject");
    eng::RegisterType<EnemyRadarableObject, Kelvane::UI::RadarableObject>("EnemyRadarableObject");
    eng::RegisterType<ZombieRadarableObject, Kelvane::UI::RadarableObject>("ZombieRadarableObject");

    eng::RegisterType<GameManager, eng::Behaviour>("GameManager");
    eng::RegisterType<DesiredFrameRate, eng::Behaviour>("DesiredFrameRate");

    eng::RegisterType<Ads, eng::Behaviour>("Ads");
    eng::RegisterType<MyAdmobScript, eng::Behaviour>("MyAdmobScript");
    eng::RegisterType<MySecondAdScript, eng::Behaviour>("MySecondAdScript");
    eng::RegisterType<AdsDemo, eng::Behaviour>("AdsDemo");

    Core::RegisterFrameworkStartup();
}

}  // namespace Kelvane
