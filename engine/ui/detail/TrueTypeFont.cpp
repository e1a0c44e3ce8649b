#include "engine/ui/detail/TrueTypeFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace eng::detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A synthesized bold face is this much wider per glyph.
constexpr float kFakeBoldAdvance = 0.06f;

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

struct TrueTypeFont::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to ems
    bool synthetic = false;
};

TrueTypeFont::TrueTypeFont(std::string name) : Font(std::move(name)) {}
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::Open(std::string name, const std::string& regularPath,
                                                 const std::string& boldPath, std::string& error) {
    auto load = [](const std::string& path) -> std::unique_ptr<Face> {
        auto face = std::make_unique<Face>();
        if (!ReadFile(path, face->bytes))
            return nullptr;
        const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset))
            return nullptr;
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        return face;
    };
    std::unique_ptr<Face> regular = load(regularPath);
    if (!regular) {
        error = regularPath + " cannot be read as a TrueType font";
        return nullptr;
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(name)));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&regular->info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * regular->emScale;
    font->descent_ = static_cast<float>(descent) * regular->emScale;
    font->lineGap_ = static_cast<float>(gap) * regular->emScale;
    font->regular_ = std::move(regular);
    font->bold_ = boldPath.empty() ? nullptr : load(boldPath);
    return font;
}

const TrueTypeFont::Face& TrueTypeFont::FaceFor(bool bold) const {
    return bold && bold_ ? *bold_ : *regular_;
}

int TrueTypeFont::GlyphIndex(const Face& face, char32_t c) const {
    if (const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(c)))
        return index;
    if (const int replacement = stbtt_FindGlyphIndex(&face.info, static_cast<int>(kReplacement)))
        return replacement;
    return stbtt_FindGlyphIndex(&face.info, '?');
}

bool TrueTypeFont::HasGlyph(char32_t c) const {
    return stbtt_FindGlyphIndex(&regular_->info, static_cast<int>(c)) != 0;
}

float TrueTypeFont::Advance(char32_t c, bool bold) const {
    auto& cache = advances_[bold ? 1 : 0];
    if (auto found = cache.find(c); found != cache.end())
        return found->second;
    const Face& face = FaceFor(bold);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, GlyphIndex(face, c), &advance, &bearing);
    float ems = static_cast<float>(advance) * face.emScale;
    if (bold && !bold_)
        ems += kFakeBoldAdvance;
    cache.emplace(c, ems);
    return ems;
}

GlyphBitmap TrueTypeFont::Rasterize(char32_t c, bool bold, int pixelsPerEm) const {
    const Face& face = FaceFor(bold);
    const int glyph = GlyphIndex(face, c);
    const float scale = face.emScale * static_cast<float>(pixelsPerEm);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphBitmap bitmap;
    const bool widen = bold && !bold_;
    bitmap.width = std::max(x1 - x0, 0) + (widen ? 1 : 0);
    bitmap.height = std::max(y1 - y0, 0);
    bitmap.left = x0;
    bitmap.top = -y0;
    if (bitmap.width == 0 || bitmap.height == 0)
        return bitmap;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    stbtt_MakeGlyphBitmap(&face.info, bitmap.coverage.data(), x1 - x0, bitmap.height, bitmap.width, scale,
                          scale, glyph);
    if (widen) {
        for (int y = 0; y < bitmap.height; ++y) {
            std::uint8_t* row = &bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width];
            for (int x = bitmap.width - 1; x > 0; --x) row[x] = std::max(row[x], row[x - 1]);
        }
    }
    return bitmap;
}

}  // namespace eng::detail
