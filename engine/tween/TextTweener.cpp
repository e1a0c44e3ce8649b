/*
 * Turns the playhead position into a number of visible characters and hands the matching text to
 * the setter.
 */
#include "engine/tween/TextTweener.h"

#include <cmath>
#include <utility>

namespace eng {

TextTweener::TextTweener(Setter setter, std::string endText, float duration)
    : TweenBase(duration), setter_(std::move(setter)), text_(std::move(endText)) {
    // Every intermediate text fits, so typing never reallocates.
    shown_.reserve(text_.text().size() * 2);
}

// The count depends on the target position alone, so skipped loops need no replay. With 10
// characters, an eased progress of 0.55 shows 5.
void TextTweener::Seek(double /*from*/, double to, bool /*fire*/) {
    const float eased = Easing::Evaluate(ease_, PointAt(to).progress);
    const int count = static_cast<int>(std::floor(eased * static_cast<float>(text_.VisibleCount())));
    Show(count);
}

void TextTweener::Show(int count) {
    if (count == shownCount_)
        return;
    shownCount_ = count;
    text_.Build(count, shown_);
    setter_(shown_);
}

}  // namespace eng
