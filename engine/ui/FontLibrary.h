#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

namespace eng {

class World;

/// A world's fonts by name, each read once: `<name>.ttf` (and `<name>-Bold.ttf` for its bold face)
/// from the first folder of the search list that has it: the content's `fonts/`, then the system's
/// font folders. A name that no folder has is logged once and gets the built-in font.
class FontLibrary {
public:
    /// The font texts use unless told otherwise (DejaVu Sans, from the system).
    static constexpr const char* kDefaultFont = "DejaVuSans";

    explicit FontLibrary(World&);

    /// Never null: the font, or the built-in one.
    std::shared_ptr<const Font> Get(const std::string& name);
    const std::shared_ptr<const Font>& builtin() const { return builtin_; }

    const std::vector<std::string>& searchDirs() const { return dirs_; }
    /// Replaces the folders looked in; fonts already read stay.
    void SetSearchDirs(std::vector<std::string> dirs) { dirs_ = std::move(dirs); }

private:
    std::vector<std::string> dirs_;
    std::shared_ptr<const Font> builtin_;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
};

}  // namespace eng
