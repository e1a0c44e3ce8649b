/*
 * Converts between Texture objects and image files through the stb libraries, with four 8-bit
 * channels per pixel in both directions.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log/Log.h"

namespace eng {

bool PngFile::Write(const Texture& image, const std::string& path) {
    // The last argument is the row stride in bytes: rows are packed with no padding.
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.pixels().data(),
                        image.width() * 4)) {
        Log::Error("cannot write the PNG file \"" + path + "\" (is its folder there and writable?)");
        return false;
    }
    return true;
}

std::shared_ptr<const Texture> PngFile::Read(const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels converts any source to RGBA; `channels` receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return nullptr;
    }
    // Widening before multiplying keeps the byte count from overflowing int. The pixels are
    // copied, so the decoder's buffer can be freed next.
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return std::make_shared<const Texture>(width, height, std::move(pixels));
}

}  // namespace eng
