/*
 * Checks how text becomes placed characters: font lookup, alignment, wrapping, best fit, rich text
 * tags, UTF-8 decoding and the reuse of layouts. MakeText puts a text in a rectangle on the
 * fixture's canvas, and the tests then read its glyphs, sizes or font, which are brought up to
 * date on request, without a step or a draw. Pen positions are relative to the rectangle, with y
 * growing upwards from its bottom edge. Expected positions are derived from the font's metrics,
 * not written as fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/log/Log.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

using eng::Vector2;

class TextTest : public test::UiFixture {
protected:
    // Texts made here all start at (100, 100), so several in one test overlap. That does not
    // matter to their layouts, which are relative to the rectangle.
    eng::Text& MakeText(const std::string& value, Vector2 size, int fontSize = 20) {
        eng::GameObject& object = Element("Text", canvas(), {100, 100}, size);
        auto& text = object.AddComponent<eng::Text>();
        text.SetFontSize(fontSize);
        text.SetText(value);
        return text;
    }
    /// The lowest and highest baselines of the placed characters.
    static std::pair<float, float> Baselines(eng::Text& text) {
        // The start values lie beyond any real position. With no glyphs they come back as (1e9,
        // -1e9), so the check that low equals high, used below to mean one line, cannot pass on an
        // empty layout.
        float low = 1e9f;
        float high = -1e9f;
        for (const eng::LaidGlyph& g : text.glyphs()) {
            low = std::min(low, g.pen.y);
            high = std::max(high, g.pen.y);
        }
        return {low, high};
    }
};

TEST_F(TextTest, TheSystemFontIsFoundAndAlignmentPlacesTheLineInTheRectangle) {
    eng::Text& text = MakeText("Ready", {300, 100});
    const eng::Font& font = *text.resolvedFont();
    // The test needs this font on the machine; with another one it stops here.
    ASSERT_EQ(font.name(), "DejaVuSans");
    const float width = text.preferredSize().x;
    ASSERT_GT(width, 20);
    struct Case {
        eng::TextAnchor alignment;
        float x;
        float baseline;
    };
    const float ascent = 20 * font.ascent();
    const float line = 20 * font.lineHeight();
    const Case cases[] = {
        {eng::TextAnchor::UpperLeft, 0, 100 - ascent},
        {eng::TextAnchor::MiddleCenter, (300 - width) / 2, (100 + line) / 2 - ascent},
        {eng::TextAnchor::LowerRight, 300 - width, line - ascent},
    };
    // The same text is aligned anew in each pass, so this also checks that a changed alignment
    // moves glyphs already placed.
    for (const Case& c : cases) {
        text.SetAlignment(c.alignment);
        ASSERT_EQ(text.glyphs().size(), 5u);
        EXPECT_NEAR(text.glyphs().front().pen.x, c.x, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(text.glyphs().front().pen.y, c.baseline, 1e-3f) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextTest, WrappingBreaksBetweenWordsAndTruncationDropsLinesThatDoNotFit) {
    eng::Text& text = MakeText("alpha beta gamma delta", {130, 200});
    const float line = 20 * text.resolvedFont()->lineHeight();
    auto [low, high] = Baselines(text);
    // n lines have n - 1 gaps between their baselines, so a spread of one line height means two
    // lines. Rounding absorbs the float error.
    const int lines = static_cast<int>(std::lround((high - low) / line)) + 1;
    EXPECT_GE(lines, 2);
    // Every line starts at the left edge with a whole word.
    for (std::size_t i = 1; i < text.glyphs().size(); ++i) {
        // A drop in y marks the first glyph of a new line.
        if (text.glyphs()[i].pen.y < text.glyphs()[i - 1].pen.y) {
            EXPECT_NEAR(text.glyphs()[i].pen.x, 0, 1e-3f);
        }
    }
    EXPECT_TRUE(text.preferredSize().y > line * 1.5f);

    // Without wrapping, the text stays on one line although it is wider than 130, so all baselines
    // are equal.
    text.SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
    std::tie(low, high) = Baselines(text);
    EXPECT_EQ(low, high);

    text.SetHorizontalOverflow(eng::HorizontalWrapMode::Wrap);
    // A second line would need twice the line height, so at 1.5 the rest of the text is cut.
    text.rectTransform()->SetSizeDelta({130, line * 1.5f});  // room for one line only
    std::tie(low, high) = Baselines(text);
    EXPECT_EQ(low, high);
    EXPECT_LT(text.glyphs().size(), 19u);
    text.SetVerticalOverflow(eng::VerticalWrapMode::Overflow);
    // The words have 5 + 4 + 5 + 5 = 19 letters.
    EXPECT_EQ(text.glyphs().size(), 19u);  // every letter, the spaces are not placed
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    eng::Text& text = MakeText("A sentence that is rather long for its box", {200, 30}, 40);
    // Kept on one line, so that the width of 200 is what limits the size.
    text.SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
    text.SetResizeTextSizes(6, 40);
    text.SetResizeTextForBestFit(true);
    const int size = text.usedFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 6);
    // The preferred width w belongs to the set size of 40, even while a smaller one is used.
    // Fitted, it becomes w * size / 40, which must not exceed 200. So w may be at most 8000 /
    // size, for example 800 at a fitted size of 10.
    EXPECT_LE(text.preferredSize().x, 200 * 40.0f / size);  // measured at the font size
    float right = 0;
    for (const eng::LaidGlyph& g : text.glyphs()) right = std::max(right, g.pen.x);
    // A pen is where a glyph starts, so even the last one must be strictly inside the width.
    EXPECT_LT(right, 200);
    // A short text is held back by the height alone: the largest size whose line fits 30 units.
    text.SetText("Short");
    // Sizes are whole numbers, so the quotient is cut down: a line height of 1.25 would give 30 /
    // 1.25 = 24. This holds while the result stays within the range of 6 to 40 set above.
    EXPECT_EQ(text.usedFontSize(), static_cast<int>(30 / text.resolvedFont()->lineHeight()));
    EXPECT_GT(text.usedFontSize(), size);
}

TEST_F(TextTest, RichTextTagsStyleTheirCharactersAndAnythingElseIsShownAsWritten) {
    std::vector<eng::StyledChar> chars;
    eng::RichText::Parse("<color=#ff0000>R</color><b>B<i>I</i></b>x<u>y</u></b>", true, chars);
    std::string shown;
    for (const auto& c : chars) shown += static_cast<char>(c.c);
    EXPECT_EQ(shown, "RBIx<u>y</u></b>");
    EXPECT_TRUE(chars[0].colored);
    EXPECT_FLOAT_EQ(chars[0].color.r, 1);
    EXPECT_FLOAT_EQ(chars[0].color.g, 0);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold && chars[2].italic);
    EXPECT_FALSE(chars[3].bold || chars[3].colored);
    chars.clear();
    eng::RichText::Parse("<b>x</b>", false, chars);
    // With rich text off, the tags are plain characters: 3 + 1 + 4 = 8.
    EXPECT_EQ(chars.size(), 8u);
}

TEST_F(TextTest, InvalidUtf8BecomesTheReplacementCharacter) {
    constexpr char32_t R = eng::Utf8::kReplacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A valid beginning that is cut short gives one replacement; bytes that cannot join a
    // character give one each. In ED A0 80, A0 may not follow ED, so there are three. The byte
    // that breaks a sequence is decoded on its own, which keeps the b after C3. Two strings are
    // split in the source because b is a hex digit and would be read as part of the escape before
    // it.
    const Case cases[] = {
        {"valid", "a\xc3\xa9\xe2\x9c\x93\xf0\x9f\x98\x80", U"a\u00e9\u2713\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"cut short", "a\xe2\x9c", {U'a', R}},
        {"lead then ASCII",
         "\xc3"
         "b",
         {R, U'b'}},
        {"overlong", "\xc0\xaf", {R, R}},
        {"surrogate", "\xed\xa0\x80", {R, R, R}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}},
        {"never a byte", "\xff", {R}},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::Utf8::Decode(c.bytes), c.expected) << c.name;

    eng::Text& text = MakeText("ok\xff", {200, 40});
    // The bad byte takes a glyph of its own, so it counts as the third.
    ASSERT_EQ(text.glyphs().size(), 3u);
    EXPECT_EQ(text.glyphs()[2].c, R);
}

TEST_F(TextTest, AMissingFontIsLoggedOnceAndTheBuiltInFontDraws) {
    // The capture has to be in place before the font name is set, or the message could be missed.
    eng::LogCapture log;
    eng::Text& first = MakeText("Hello", {200, 40});
    first.SetFont("NoSuchFont");
    eng::Text& second = MakeText("World", {200, 40});
    second.SetFont("NoSuchFont");
    EXPECT_EQ(first.resolvedFont(), world_.world().Service<eng::FontLibrary>().builtin());
    EXPECT_EQ(second.resolvedFont(), first.resolvedFont());
    // Both texts have looked up the same missing name by now, yet there is one message.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Text: font \"NoSuchFont\" not found"));
    EXPECT_TRUE(log.Contains("drawing with the built-in font"));
    EXPECT_EQ(first.glyphs().size(), 5u);
    auto& list = world_.world().Service<eng::UiDrawList>();
    canvases().Draw(list, kWidth, kHeight);
    EXPECT_EQ(list.indices().size(), 10u * 6);  // two triangles for each of the ten glyphs
}

TEST_F(TextTest, ChangingOneTextLaysOutOnlyThatText) {
    std::vector<eng::Text*> texts;
    for (int i = 0; i < 3; ++i) texts.push_back(&MakeText("Label " + std::to_string(i), {200, 40}));
    auto& list = world_.world().Service<eng::UiDrawList>();
    // Layouts done so far, one number for each text in the order they were made.
    auto counts = [&] {
        std::vector<std::uint64_t> c;
        for (eng::Text* t : texts) c.push_back(t->layoutCount());
        return c;
    };
    canvases().Draw(list, kWidth, kHeight);
    // The font size and the string set in MakeText cost one layout together, because the work
    // waits until it is needed.
    EXPECT_EQ(counts(), (std::vector<std::uint64_t>{1, 1, 1}));
    canvases().Draw(list, kWidth, kHeight);
    texts[1]->rectTransform()->SetAnchoredPosition({300, 300});  // moving needs no new layout
    texts[2]->SetColor(eng::Color::red);
    canvases().Draw(list, kWidth, kHeight);
    EXPECT_EQ(counts(), (std::vector<std::uint64_t>{1, 1, 1}));
    texts[0]->SetText("Changed");
    // Two calls before one draw add one layout, not two.
    texts[0]->SetText("Changed");
    canvases().Draw(list, kWidth, kHeight);
    EXPECT_EQ(counts(), (std::vector<std::uint64_t>{2, 1, 1}));
    texts[2]->rectTransform()->SetSizeDelta({100, 40});  // a new size is a new layout
    canvases().Draw(list, kWidth, kHeight);
    EXPECT_EQ(counts(), (std::vector<std::uint64_t>{2, 1, 2}));
}

}  // namespace
