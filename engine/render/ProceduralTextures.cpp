#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/math/Mathf.h"

namespace eng {
namespace {

constexpr int kSize = ProceduralTextures::kSize;

float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise on a lattice that repeats every `periodX` x `periodY` cells across the texture, so the
// texture tiles without seams.
float Noise(float u, float v, int periodX, int periodY, int seed) {
    const float x = u * static_cast<float>(periodX);
    const float y = v * static_cast<float>(periodY);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        return Hash(((i % periodX) + periodX) % periodX, ((j % periodY) + periodY) % periodY, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float Fbm(float u, float v, int period, int octaves, int seed) {
    float sum = 0;
    float amplitude = 0.5f;
    float total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(u, v, period << o, period << o, seed + o) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

using Shader = std::function<Color(float u, float v, int x, int y)>;

std::shared_ptr<const Texture> Make(const Shader& shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Color c = shade(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize, x, y);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255));
        }
    }
    return std::make_shared<const Texture>(kSize, kSize, std::move(pixels));
}

Color Gray(float value) {
    return {value, value, value, 1};
}

float Wave(float cycles, float phase) {
    return 0.5f + 0.5f * std::sin(2.0f * Mathf::PI * (cycles + phase));
}

}  // namespace

std::shared_ptr<const Texture> ProceduralTextures::ByName(std::string_view name) {
    if (name == "concrete") {
        return Make([](float u, float v, int x, int y) {
            const float pits = Hash(x, y, 11) > 0.985f ? -0.12f : 0.0f;
            return Gray(0.60f + (Fbm(u, v, 4, 4, 1) - 0.5f) * 0.18f + (Hash(x, y, 2) - 0.5f) * 0.06f + pits);
        });
    }
    if (name == "asphalt") {
        return Make([](float u, float v, int x, int y) {
            const float specks = Hash(x, y, 21) > 0.97f ? 0.22f : 0.0f;
            return Gray(0.20f + (Fbm(u, v, 8, 3, 3) - 0.5f) * 0.08f + (Hash(x, y, 4) - 0.5f) * 0.08f +
                        specks);
        });
    }
    if (name == "sand") {
        return Make([](float u, float v, int x, int y) {
            const float ripple = (Wave(v * 12.0f, Fbm(u, v, 4, 3, 5) * 1.5f) - 0.5f) * 0.06f;
            const float grain = (Hash(x, y, 6) - 0.5f) * 0.08f + (Fbm(u, v, 8, 3, 7) - 0.5f) * 0.10f;
            const float k = 1.0f + ripple + grain;
            return Color(0.80f * k, 0.70f * k, 0.50f * k, 1);
        });
    }
    if (name == "grass") {
        return Make([](float u, float v, int x, int y) {
            const float patches = Fbm(u, v, 4, 4, 8);
            const float blades = (Noise(u, v, 128, 16, 9) - 0.5f) * 0.25f + (Hash(x, y, 10) - 0.5f) * 0.10f;
            const float k = 1.0f + blades;
            return Color((0.22f + patches * 0.14f) * k, (0.42f + patches * 0.12f) * k, 0.14f * k, 1);
        });
    }
    if (name == "metal") {
        return Make([](float u, float v, int x, int y) {
            const float brushed = (Noise(u, v, 4, 256, 12) - 0.5f) * 0.10f + (Hash(x, y, 13) - 0.5f) * 0.03f;
            const float k = 1.0f + brushed + (Fbm(u, v, 4, 3, 14) - 0.5f) * 0.08f;
            return Color(0.56f * k, 0.58f * k, 0.62f * k, 1);
        });
    }
    if (name == "wood") {
        return Make([](float u, float v, int x, int y) {
            const float rings = Wave(v * 6.0f, Fbm(u, v, 4, 4, 15) * 0.9f + Noise(u, v, 2, 32, 16) * 0.2f);
            const float grain = (Noise(u, v, 128, 8, 17) - 0.5f) * 0.08f + (Hash(x, y, 18) - 0.5f) * 0.03f;
            const Color light{0.66f, 0.47f, 0.28f, 1};
            const Color dark{0.44f, 0.29f, 0.15f, 1};
            const Color c = Color::Lerp(light, dark, rings * rings);
            return Color(c.r * (1 + grain), c.g * (1 + grain), c.b * (1 + grain), 1);
        });
    }
    if (name == "water") {
        return Make([](float u, float v, int, int) {
            const float ridge = 1.0f - std::abs(Fbm(u, v, 4, 4, 19) - 0.5f) * 2.0f;
            const float caustic = std::pow(ridge, 6.0f) * 0.35f;
            return Color(0.14f + caustic, 0.34f + caustic, 0.46f + caustic * 0.8f, 1);
        });
    }
    return nullptr;
}

std::shared_ptr<const Texture> ProceduralTextures::MissingChecker() {
    return Make([](float, float, int x, int y) {
        return ((x / 32 + y / 32) % 2 == 0) ? Color::magenta : Color::black;
    });
}

}  // namespace eng
