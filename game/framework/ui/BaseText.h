#pragma once

#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/object/Ref.h"
#include "engine/tween/Tween.h"
#include "game/framework/core/Base.h"

namespace eng {
class Text;
}  // namespace eng

namespace Zorvik::UI {

/// The text element of its own object, with setters and tweens of its colour, alpha and string.
/// Without a text element it logs once and shows nothing; its tweens are then empty handles.
class BaseText : public Core::Base {
public:
    /// The object's text element, found at creation or, on an object not woken yet, at first use;
    /// null when it has none.
    virtual eng::Text* GetTextComponent();
    virtual void SetText(const std::string& text);
    /// The number in decimal.
    virtual void SetText(int text);
    /// Tweens of the text element, bound to its object; the caller owns them (they join no sequence).
    virtual eng::Tween TweenColor(eng::Color to, float duration);
    virtual eng::Tween TweenFade(float to, float duration);
    /// Types `to` in from the empty text over the duration, rich-text tags kept whole.
    virtual eng::Tween TweenText(std::string to, float duration);

protected:
    void Awake() override;

    eng::Ref<eng::Text> textComponent;

private:
    bool reportedMissing_ = false;
};

}  // namespace Zorvik::UI
