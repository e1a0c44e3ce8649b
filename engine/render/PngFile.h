#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

/// PNG files on disk.
class PngFile {
public:
    /// Writes the texture as an RGBA PNG; on failure logs why and returns false.
    static bool Write(const Texture& image, const std::string& path);
    /// Reads a PNG (or another format the decoder knows) as RGBA; null when it cannot, with `error`
    /// saying why.
    static std::shared_ptr<const Texture> Read(const std::string& path, std::string& error);
};

}  // namespace eng
