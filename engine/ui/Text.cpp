/*
 * Keeps the settings of a text, lays it out when needed and turns the placed glyphs into textured
 * quads. Setters only mark the layout dirty; the work waits until Populate or a query such as
 * glyphs() calls Layout. Layout parses the markup into chars_, places them into glyphs_ and drops
 * the kept mesh. Populate then rebuilds that mesh only if the layout, scale, colour, position or
 * atlas has changed, and appends it to the caller's.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

const EngineType<Text, Graphic> kTextType("Text");

namespace {

// Italic glyphs lean by this much of their height.
constexpr float kItalicSlant = 0.2f;

// Stores the value and tells whether it differed, so that setting the same value again does not
// cost a new layout.
template <class T>
bool Assign(T& field, T value) {
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

}  // namespace

void Text::Reflect(TypeBuilder<Text>& type) {
    RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                          {"Bold", FontStyle::Bold},
                                          {"Italic", FontStyle::Italic},
                                          {"BoldAndItalic", FontStyle::BoldAndItalic}});
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", HorizontalWrapMode::Wrap},
                                                            {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                        {"Overflow", VerticalWrapMode::Overflow}});
    // The fields are bound straight to the members, past the setters and their limits, which
    // OnValidate applies again. SetText is registered as an operation and so marks the layout
    // dirty itself.
    type.Field<&Text::text_>("text")
        .Field<&Text::fontName_>("font")
        .Field<&Text::fontSize_>("fontSize")
        .Field<&Text::fontStyle_>("fontStyle")
        .Field<&Text::lineSpacing_>("lineSpacing")
        .Field<&Text::alignment_>("alignment")
        .Field<&Text::horizontalOverflow_>("horizontalOverflow")
        .Field<&Text::verticalOverflow_>("verticalOverflow")
        .Field<&Text::bestFit_>("resizeTextForBestFit")
        .Field<&Text::minSize_>("resizeTextMinSize")
        .Field<&Text::maxSize_>("resizeTextMaxSize")
        .Field<&Text::richText_>("supportRichText")
        .Op<static_cast<void (Text::*)(std::string)>(&Text::SetText)>("SetText");
}

void Text::SetText(std::string text) {
    if (Assign(text_, std::move(text)))
        Changed();
}
void Text::SetFont(std::string name) {
    if (Assign(fontName_, std::move(name)))
        Changed();
}
void Text::SetFontSize(int size) {
    if (Assign(fontSize_, std::max(size, 1)))
        Changed();
}
void Text::SetFontStyle(FontStyle style) {
    if (Assign(fontStyle_, style))
        Changed();
}
void Text::SetLineSpacing(float spacing) {
    if (Assign(lineSpacing_, spacing))
        Changed();
}
void Text::SetAlignment(TextAnchor alignment) {
    if (Assign(alignment_, alignment))
        Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (Assign(horizontalOverflow_, mode))
        Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (Assign(verticalOverflow_, mode))
        Changed();
}
void Text::SetResizeTextForBestFit(bool on) {
    if (Assign(bestFit_, on))
        Changed();
}
void Text::SetResizeTextSizes(int minSize, int maxSize) {
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    // The single | is deliberate: with || a changed minimum would skip the second Assign and lose
    // the new maximum. Sizes of 20 and 12 arrive here as 20 and 20.
    if (Assign(minSize_, minSize) | Assign(maxSize_, maxSize))
        Changed();
}
void Text::SetSupportRichText(bool on) {
    if (Assign(richText_, on))
        Changed();
}

// Applies the setters' limits to values that did not come through them. It cannot tell what
// changed, so it always asks for a new layout.
void Text::OnValidate() {
    fontSize_ = std::max(fontSize_, 1);
    minSize_ = std::max(minSize_, 1);
    maxSize_ = std::max(maxSize_, minSize_);
    Changed();
}

TextLayoutSettings Text::Settings() {
    TextLayoutSettings s;
    // A bare pointer into resolved_, so the font must be resolved before this is called, and the
    // settings must not outlive it. Layout keeps to that order.
    s.font = resolved_.get();
    s.fontSize = static_cast<float>(fontSize_);
    s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    const RectTransform* rt = rectTransform();
    s.size = rt ? rt->size() : Vector2::zero;
    return s;
}

void Text::Layout() {
    const RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->size() : Vector2::zero;
    // The size is compared here because a resized rectangle does not call Changed.
    if (!dirty_ && size.x == laidOutSize_.x && size.y == laidOutSize_.y)
        return;
    // The font is looked up again only when its name changes, not on each new layout.
    if (!resolved_ || resolvedName_ != fontName_) {
        resolved_ = gameObject().world().Service<FontLibrary>().Get(fontName_);
        resolvedName_ = fontName_;
    }
    chars_.clear();
    RichText::Parse(text_, richText_, chars_);
    TextLayoutSettings settings = Settings();
    // Best fit replaces the size in this local copy only; fontSize_ keeps what was set and
    // usedSize_ records what was used.
    if (bestFit_)
        settings.fontSize = static_cast<float>(TextLayout::BestFit(chars_, settings, minSize_, maxSize_));
    usedSize_ = static_cast<int>(settings.fontSize);
    TextLayout::Run(chars_, settings, glyphs_);
    laidOutSize_ = size;
    dirty_ = false;
    // The mesh was built from the old glyphs. None of Populate's other checks would notice, for
    // instance, a changed word of the same colour at the same place.
    meshValid_ = false;
    ++layoutCount_;
}

const std::shared_ptr<const Font>& Text::resolvedFont() {
    Layout();
    return resolved_;
}

int Text::usedFontSize() {
    Layout();
    return usedSize_;
}

// The reference is to the member itself, whose contents the next layout replaces.
const std::vector<LaidGlyph>& Text::glyphs() {
    Layout();
    return glyphs_;
}

// Measures twice from the parsed characters: once with wrapping off for the width, once as set for
// the height. Line breaks in the text still count in both. Settings() carries fontSize_, so best
// fit has no influence here.
Vector2 Text::preferredSize() {
    Layout();
    TextLayoutSettings settings = Settings();
    const float width = [&] {
        TextLayoutSettings oneLine = settings;
        oneLine.wrap = false;
        return TextLayout::Measure(chars_, oneLine).x;
    }();
    return {width, TextLayout::Measure(chars_, settings).y};
}

void Text::Populate(UiMesh& mesh, UiDrawContext& context) {
    Layout();
    mesh.texture = nullptr;
    if (glyphs_.empty())
        return;
    const Vector2 origin = context.rect.min();
    // The scale in 1/256 steps, as a whole number that can be compared exactly: 1.5 pixels per
    // unit gives 384, and tiny differences in the scale do not force a rebuild.
    const int pixels = static_cast<int>(std::lround(context.pixelsPerUnit * 256));
    const std::uint32_t color = PackColor(drawColor());
    // The vertices hold final positions and colours, so moving or recolouring the text rebuilds
    // the mesh but not the layout.
    if (!meshValid_ || pixels != meshPixels_ || color != meshColor_ ||
        context.atlas.generation() != meshAtlas_ ||
        !(origin.x == meshOrigin_.x && origin.y == meshOrigin_.y)) {
        mesh_.Clear();
        const std::uint64_t generation = context.atlas.generation();
        const Color base = drawColor();
        for (const LaidGlyph& g : glyphs_) {
            // The glyph is fetched at its size on screen: 14 units at 2 pixels per unit asks for
            // 28 pixels.
            const int size = std::max(1, static_cast<int>(std::lround(g.size * context.pixelsPerUnit)));
            const AtlasGlyph& a = context.atlas.Get(*resolved_, g.c, g.bold, size);
            if (a.width == 0 || a.height == 0)
                continue;
            // Local units per atlas pixel, 14 / 28 = 0.5 in that case. Beyond the atlas's limits
            // the divisor stops at the limit and the unit grows or shrinks instead, so the quad
            // keeps the size the layout gave it.
            const float unit =
                g.size / static_cast<float>(std::clamp(size, GlyphAtlas::kMinPixels, GlyphAtlas::kMaxPixels));
            const float x0 = origin.x + g.pen.x + static_cast<float>(a.left) * unit;
            // The atlas measures top upwards from the baseline. With a top of 20, a height of 24
            // and a unit of 0.5, the quad runs from 10 above the baseline to 2 below it.
            const float y1 = origin.y + g.pen.y + static_cast<float>(a.top) * unit;
            const float x1 = x0 + static_cast<float>(a.width) * unit;
            const float y0 = y1 - static_cast<float>(a.height) * unit;
            // Markup colours are multiplied by the text's own colour, so tinting or fading the
            // text affects them as well.
            const std::uint32_t rgba = g.colored ? PackColor(g.color * base) : color;
            const float lean = g.italic ? (y1 - y0) * kItalicSlant : 0;
            // Takes back the part of the lean below the baseline, so that the slant pivots on the
            // baseline. For a quad from -2 to 10, lean is 2.4 and baseLean 0.4: the bottom moves
            // left by 0.4 and the top right by 2.
            const float baseLean = g.italic ? (origin.y + g.pen.y - y0) * kItalicSlant : 0;
            const std::uint32_t first = mesh_.AddVertex({x0 - baseLean, y0}, {a.u0, a.v1}, rgba);
            mesh_.AddVertex({x0 - baseLean + lean, y1}, {a.u0, a.v0}, rgba);
            mesh_.AddVertex({x1 - baseLean + lean, y1}, {a.u1, a.v0}, rgba);
            mesh_.AddVertex({x1 - baseLean, y0}, {a.u1, a.v1}, rgba);
            mesh_.AddTriangle(first, first + 1, first + 2);
            mesh_.AddTriangle(first, first + 2, first + 3);
        }
        // When the atlas began again midway, the glyphs placed before point at texels that are gone.
        meshValid_ = context.atlas.generation() == generation;
        // These record what the mesh was built for. The atlas generation is the one read before
        // the loop; if it changed on the way, meshValid_ is false and the next call builds again.
        meshPixels_ = pixels;
        meshColor_ = color;
        meshAtlas_ = generation;
        meshOrigin_ = origin;
    }
    mesh.Append(mesh_);
}

}  // namespace eng
