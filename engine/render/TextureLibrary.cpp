#include "engine/render/TextureLibrary.h"

#include <filesystem>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/ProceduralTextures.h"

namespace eng {

std::shared_ptr<const Texture> TextureLibrary::Get(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (auto found = textures_.find(name); found != textures_.end())
        return found->second;
    std::shared_ptr<const Texture> texture = ProceduralTextures::ByName(name);
    if (!texture) {
        const std::string path = (std::filesystem::path(Content::Root()) / name).string();
        std::string error;
        texture = PngFile::Read(path, error);
        if (!texture) {
            Log::Error("texture \"" + name + "\" is neither a built-in surface nor a readable image (" +
                       path + ": " + error + "); drawn as a magenta checker");
            texture = checker();
        }
    }
    textures_.emplace(name, texture);
    return texture;
}

const std::shared_ptr<const Texture>& TextureLibrary::checker() {
    if (!checker_)
        checker_ = ProceduralTextures::MissingChecker();
    return checker_;
}

}  // namespace eng
