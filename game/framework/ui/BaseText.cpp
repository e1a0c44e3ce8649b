/*
 * Each setter and tween first asks GetTextComponent for the text element, so without one a write
 * is skipped and a tween comes back empty. The element found is kept in a weak reference and
 * looked up again while that reference is empty. Numbers go through the string setter, so a class
 * that overrides only that one changes how they appear too.
 */
#include "game/framework/ui/BaseText.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Zorvik::UI {

void BaseText::Awake() {
    textComponent = GetComponent<eng::Text>();
}

eng::Text* BaseText::GetTextComponent() {
    if (!textComponent)
        textComponent = GetComponent<eng::Text>();
    // The flag is set with the first warning and not cleared, so a label written every frame logs
    // one line.
    if (!textComponent && !reportedMissing_) {
        reportedMissing_ = true;
        eng::Log::Warning("BaseText on \"" + name() + "\" has no Text on its object; nothing is shown");
    }
    return textComponent.Get();
}

void BaseText::SetText(const std::string& text) {
    if (eng::Text* t = GetTextComponent())
        t->SetText(text);
}

void BaseText::SetText(int text) {
    SetText(std::to_string(text));
}

eng::Tween BaseText::TweenColor(eng::Color to, float duration) {
    eng::Text* text = GetTextComponent();
    return text ? ColorOf(*text, to, duration) : eng::Tween();
}

eng::Tween BaseText::TweenFade(float to, float duration) {
    eng::Text* text = GetTextComponent();
    return text ? FadeOf(*text, to, duration) : eng::Tween();
}

// The text element is held weakly: it may be destroyed before its object, in the middle of the tween.
eng::Tween BaseText::TweenText(std::string to, float duration) {
    if (!GetTextComponent())
        return {};
    eng::Tween tween = eng::Tweens::Text(
        [text = textComponent](const std::string& shown) {
            if (text)
                text->SetText(shown);
        },
        std::move(to), duration);
    tween.SetLink(gameObject());
    return tween;
}

}  // namespace Zorvik::UI
