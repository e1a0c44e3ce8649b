#pragma once

#include <functional>
#include <string>

#include "engine/tween/RichTextReveal.h"
#include "engine/tween/TweenBase.h"

namespace eng {

/// Types a text in: from "" to the end text over the duration, one visible character after another
/// (markup kept whole and closed, see RichTextReveal). With eased progress p, the first
/// floor(p * visible characters) are shown; the end shows exactly the end text. The setter runs only
/// when the shown text changes.
class TextTweener final : public TweenBase {
public:
    using Setter = std::function<void(const std::string&)>;

    TextTweener(Setter setter, std::string endText, float duration);

protected:
    void Startup() override {}
    void Seek(double from, double to, bool fire) override;
    void RewindTargets() override { Show(0); }
    bool CanLoopIncrementally() const override { return false; }

private:
    void Show(int count);

    Setter setter_;
    RichTextReveal text_;
    std::string shown_;
    int shownCount_ = -1;
};

}  // namespace eng
