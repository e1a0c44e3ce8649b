#include "engine/ui/FontLibrary.h"

#include <filesystem>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/ui/detail/BuiltinFont.h"
#include "engine/ui/detail/TrueTypeFont.h"

namespace eng {

FontLibrary::FontLibrary(World&)
    : dirs_{(std::filesystem::path(Content::Root()) / "fonts").string(),
            "/usr/share/fonts/truetype/dejavu",
            "/usr/share/fonts/dejavu",
            "/usr/share/fonts/TTF",
            "/usr/share/fonts/truetype",
            "/usr/local/share/fonts"},
      builtin_(std::make_shared<detail::BuiltinFont>()) {}

std::shared_ptr<const Font> FontLibrary::Get(const std::string& name) {
    if (auto found = fonts_.find(name); found != fonts_.end())
        return found->second;
    namespace fs = std::filesystem;
    std::shared_ptr<const Font> font;
    std::string problems;
    for (const std::string& dir : dirs_) {
        const fs::path regular = fs::path(dir) / (name + ".ttf");
        std::error_code error;
        if (name.empty() || !fs::is_regular_file(regular, error))
            continue;
        const fs::path bold = fs::path(dir) / (name + "-Bold.ttf");
        std::string why;
        if (auto opened = detail::TrueTypeFont::Open(
                name, regular.string(), fs::is_regular_file(bold, error) ? bold.string() : "", why)) {
            font = std::move(opened);
            break;
        }
        problems += "; " + why;
    }
    if (!font) {
        std::string looked;
        for (const std::string& dir : dirs_) looked += (looked.empty() ? "" : ", ") + dir;
        Log::Error("Text: font \"" + name + "\" not found (looked for " + name + ".ttf in " + looked + ")" +
                   problems + "; drawing with the built-in font");
        font = builtin_;
    }
    fonts_.emplace(name, font);
    return font;
}

}  // namespace eng
