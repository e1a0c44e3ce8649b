#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object/Ref.h"
#include "game/framework/ui/CanvasElement.h"
#include "game/player/WeaponIcons.h"
#include "game/ui/hud/WeaponChooseButton.h"

namespace Kelvane::UI {

/// The weapon choose panel: button i shows weapon slot i's icon and total rounds, and the slot under
/// the pointer is `selectedButtonId` (-1 for none). Without a `weaponIcons` setting it uses the
/// loaded WeaponIcons table.
class WeaponChoose : public Zorvik::UI::CanvasElement {
public:
    std::vector<eng::Ref<WeaponChooseButton>> buttons;
    eng::Ref<WeaponIcons> weaponIcons;
    int selectedButtonId = -1;

    void Subscribe() override;
    void Unsubscribe() override;

    static void Reflect(eng::TypeBuilder<WeaponChoose>& type);

protected:
    void OnStartShowing() override;
    virtual void UpdateButtonsInfo();

private:
    void OnButtonSelected(int buttonID) { selectedButtonId = buttonID; }
    void OnButtonDeselected(int) { selectedButtonId = -1; }
    const WeaponIcons* Icons();
    std::shared_ptr<const eng::Sprite> IconSprite(const eng::AssetRef<eng::Sprite>& icon) const;

    std::vector<std::pair<std::uint64_t, std::uint64_t>> listenerIds_;
    bool reportedMissingIcons_ = false;
};

/// The desktop variant: shown while the weapon-choice key is held; letting go requests the slot
/// under the pointer (or -1, which changes nothing).
class WeaponChooseDesktop : public WeaponChoose {
public:
    void Subscribe() override;
    void Unsubscribe() override;

protected:
    void OnStartHiding() override;

private:
    void Subscriptions(bool on);
    void ShowPanel() { Show(); }
    void HidePanel() { Hide(); }
};

}  // namespace Kelvane::UI

namespace Kelvane::UI {

/// The touch variant: the on-screen weapon button toggles it; a tap on a slot swaps to it and a
/// hold of one second drops it, both closing the panel.
class WeaponChooseMobile : public WeaponChoose {
public:
    void Subscribe() override;
    void Unsubscribe() override;

protected:
    virtual void TryShow();
    virtual void OnRequestSwap();
    virtual void OnRequestDrop();

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> requestIds_;
};

}  // namespace Kelvane::UI
