#include "engine/ui/Font.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint32_t> nextFontId{1};
}

Font::Font(std::string name) : name_(std::move(name)), id_(nextFontId++) {}

}  // namespace eng
