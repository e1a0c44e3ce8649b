#pragma once

#include "engine/core/object/Ref.h"
#include "engine/core/sched/Routine.h"
#include "engine/ui/Image.h"
#include "game/framework/core/Base.h"
#include "game/framework/ui/BaseText.h"
#include "game/ui/hud/HudPanel.h"

namespace Kelvane::UI {

/// The progress panel shown while the next scene loads after a replay or a return home: its bar
/// fills from 0 towards 100 % over one second of game time, the percentage label riding along.
class Downloading : public HudPanel {
public:
    /// How far the label travels from 0 % to 100 %.
    float progressWidth = 550;
    eng::Ref<eng::Image> foreground;
    eng::Ref<Zorvik::Core::Base> progressTextHolder;
    eng::Ref<Zorvik::UI::BaseText> progressText;

    static void Reflect(eng::TypeBuilder<Downloading>& type);

protected:
    void OnStartShowing() override;
    virtual void FillProgress();
    virtual eng::Routine FillProgressRoutine();

private:
    void Subscriptions(bool on) override;
    void Draw(float t);
};

}  // namespace Kelvane::UI
