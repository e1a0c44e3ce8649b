/*
 * Finds a sprite by name in the cache, then among the generated ones, then as a PNG under the
 * content root, and keeps the outcome.
 */
#include "engine/ui/SpriteLibrary.h"

#include <filesystem>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/render/PngFile.h"
#include "engine/ui/ProceduralIcons.h"

namespace eng {

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (auto found = sprites_.find(name); found != sprites_.end())
        return found->second;
    std::shared_ptr<const Sprite> sprite = ProceduralIcons::ByName(name);
    if (!sprite) {
        const std::string path = (std::filesystem::path(Content::Root()) / name).string();
        std::string error;
        if (std::shared_ptr<const Texture> texture = PngFile::Read(path, error)) {
            // The size is read here because the texture pointer is moved into the sprite below.
            const Rect whole(0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
            sprite = std::make_shared<const Sprite>(Sprite{name, std::move(texture), whole, {}});
        } else {
            Log::Error("Image: sprite \"" + name + "\" is neither a generated one nor a readable image (" +
                       path + ": " + error + "); drawn as a plain rectangle");
        }
    }
    // A null is kept too, so a failed name is neither read nor logged again; a file added later
    // under that name is not picked up.
    sprites_.emplace(name, sprite);
    return sprite;
}

}  // namespace eng
