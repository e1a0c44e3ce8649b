#include "game/ui/hud/WeaponChoose.h"

#include <stdexcept>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/framework/events/Events.h"
#include "game/framework/scriptable/ScriptableManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/ui/hud/Subscription.h"
#include "game/ui/hud/WeaponChooseButtonMobile.h"

namespace Kelvane::UI {

void WeaponChoose::Reflect(eng::TypeBuilder<WeaponChoose>& type) {
    type.Field<&WeaponChoose::buttons>("buttons").Field<&WeaponChoose::weaponIcons>("weaponIcons");
}

void WeaponChoose::Subscribe() {
    for (const eng::Ref<WeaponChooseButton>& button : buttons)
        if (button)
            listenerIds_.emplace_back(
                button->onSelected.AddListener([this](int id) { OnButtonSelected(id); }),
                button->onDeselected.AddListener([this](int id) { OnButtonDeselected(id); }));
}

void WeaponChoose::Unsubscribe() {
    std::size_t next = 0;
    for (const eng::Ref<WeaponChooseButton>& button : buttons)
        if (button && next < listenerIds_.size()) {
            button->onSelected.RemoveListener(listenerIds_[next].first);
            button->onDeselected.RemoveListener(listenerIds_[next].second);
            ++next;
        }
    listenerIds_.clear();
}

void WeaponChoose::OnStartShowing() {
    selectedButtonId = -1;
    UpdateButtonsInfo();
}

void WeaponChoose::UpdateButtonsInfo() {
    const PlayerBehaviour* player = PlayerBehaviour::GetInstance();
    const WeaponIcons* icons = Icons();
    static const std::vector<eng::Ref<PlayerWeapon>> kNoWeapons;
    const auto& weapons = player ? player->weaponSettings.AllWeapons : kNoWeapons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        WeaponChooseButton* button = buttons[i].Get();
        if (!button)
            continue;
        const PlayerWeapon* weapon = i < weapons.size() ? weapons[i].Get() : nullptr;
        if (!weapon) {
            button->SetInfo("");
            button->SetWeaponIcon(nullptr);
            button->buttonID = -1;
            continue;
        }
        button->SetInfo(std::to_string(weapon->BulletsInMag + weapon->BulletsAmount));
        const eng::AssetRef<eng::Sprite>* icon = icons ? icons->GetIconByObjectTag(weapon->tag()) : nullptr;
        button->SetWeaponIcon(icon ? IconSprite(*icon) : nullptr);
        button->buttonID = static_cast<int>(i);
    }
}

// The table names its pictures by content path; the world's sprite library makes each one once.
std::shared_ptr<const eng::Sprite> WeaponChoose::IconSprite(const eng::AssetRef<eng::Sprite>& icon) const {
    if (icon.asset)
        return icon.asset;
    return gameObject().world().Service<eng::SpriteLibrary>().Get(icon.path);
}

const WeaponIcons* WeaponChoose::Icons() {
    if (!weaponIcons && !reportedMissingIcons_) {
        try {
            weaponIcons = Zorvik::Scriptable::ScriptableManager::GetScriptableObject<WeaponIcons>();
        } catch (const std::out_of_range&) {
            eng::Log::Error("WeaponChoose on \"" + name() +
                            "\": no WeaponIcons table is loaded; buttons show no icons.");
            reportedMissingIcons_ = true;
        }
    }
    return weaponIcons.Get();
}

void WeaponChooseDesktop::Subscribe() {
    WeaponChoose::Subscribe();
    Subscriptions(true);
}

void WeaponChooseDesktop::Unsubscribe() {
    WeaponChoose::Unsubscribe();
    Subscriptions(false);
}

void WeaponChooseDesktop::Subscriptions(bool on) {
    using Zorvik::Events;
    Subscription(Events::WeaponChooseStartRequest, {this, &WeaponChooseDesktop::ShowPanel}, on);
    Subscription(Events::WeaponChooseFinishRequest, {this, &WeaponChooseDesktop::HidePanel}, on);
}

void WeaponChooseDesktop::OnStartHiding() {
    Zorvik::Events::SwapWeaponRequested.Call(selectedButtonId);
}

void WeaponChooseMobile::Subscribe() {
    WeaponChoose::Subscribe();
    Zorvik::Events::WeaponChooseStartRequest += {this, &WeaponChooseMobile::TryShow};
    for (const eng::Ref<WeaponChooseButton>& button : buttons)
        if (auto* mobile = dynamic_cast<WeaponChooseButtonMobile*>(button.Get()))
            requestIds_.emplace_back(mobile->requestWeaponSwap.AddListener([this] { OnRequestSwap(); }),
                                     mobile->requestWeaponDrop.AddListener([this] { OnRequestDrop(); }));
}

void WeaponChooseMobile::Unsubscribe() {
    WeaponChoose::Unsubscribe();
    Zorvik::Events::WeaponChooseStartRequest -= {this, &WeaponChooseMobile::TryShow};
    std::size_t next = 0;
    for (const eng::Ref<WeaponChooseButton>& button : buttons)
        if (auto* mobile = dynamic_cast<WeaponChooseButtonMobile*>(button.Get());
            mobile && next < requestIds_.size()) {
            mobile->requestWeaponSwap.RemoveListener(requestIds_[next].first);
            mobile->requestWeaponDrop.RemoveListener(requestIds_[next].second);
            ++next;
        }
    requestIds_.clear();
}

void WeaponChooseMobile::TryShow() {
    if (gameObject().activeSelf())
        Hide();
    else
        Show();
}

void WeaponChooseMobile::OnRequestSwap() {
    Zorvik::Events::SwapWeaponRequested.Call(selectedButtonId);
    Hide();
}

void WeaponChooseMobile::OnRequestDrop() {
    Zorvik::Events::DropWeaponRequested.Call(selectedButtonId);
    Hide();
}

}  // namespace Kelvane::UI
