#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

/// An interface text: a string (rich-text tags allowed) drawn in the colour.
class Text final : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    static void Reflect(TypeBuilder<Text>& type);

private:
    std::string text_;
};

}  // namespace eng
