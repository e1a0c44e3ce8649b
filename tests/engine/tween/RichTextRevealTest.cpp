/*
 * Checks the typewriter reveal of marked-up text: given a count of visible characters, the builder
 * returns a prefix whose paired tags are closed again. A table drives the cutting rules, with each
 * row parsing its text afresh and building once. Separate tests cover the visible total and the
 * order in which nested tags are closed.
 */
#include "engine/tween/RichTextReveal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RevealCase {
    const char* text;
    // Counts visible code points, not bytes or tag characters; values below zero or past the end
    // are clamped.
    int count;
    const char* expected;
};

class Reveal : public testing::TestWithParam<RevealCase> {};

TEST_P(Reveal, ShowsTheFirstVisibleCharactersWithMarkupWholeAndClosed) {
    const eng::RichTextReveal reveal(GetParam().text);
    // Starts non-empty to prove that Build replaces the string instead of appending to it.
    std::string out = "stale";
    reveal.Build(GetParam().count, out);
    EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    RichTextReveal, Reveal,
    testing::Values(
        RevealCase{"Hello", 0, ""}, RevealCase{"Hello", 2, "He"}, RevealCase{"Hello", 5, "Hello"},
        RevealCase{"Hello", 99, "Hello"}, RevealCase{"Hello", -3, ""},
        RevealCase{"<b>Hi</b> there", 1, "<b>H</b>"}, RevealCase{"<b>Hi</b> there", 2, "<b>Hi</b>"},
        RevealCase{"<b>Hi</b> there", 3, "<b>Hi</b> "},
        RevealCase{"<color=#ff0000>red <b>bold</b></color>!", 5, "<color=#ff0000>red <b>b</b></color>"},
        RevealCase{"<color=#ff0000>red <b>bold</b></color>!", 8, "<color=#ff0000>red <b>bold</b></color>"},
        RevealCase{"<color=#ff0000>red <b>bold</b></color>!", 9, "<color=#ff0000>red <b>bold</b></color>!"},
        // A tag after the last shown character is not shown yet.
        RevealCase{"ab<i>cd</i>", 2, "ab"},
        // Tags never closed stand alone and get no closing tag.
        RevealCase{"a<br>b", 2, "a<br>b"}, RevealCase{"<size=20>big", 2, "<size=20>bi"},
        // Closing names match case-insensitively.
        RevealCase{"<B>x</b>y", 1, "<B>x</b>"},
        // A lone '<' and things that are not tags are visible text.
        RevealCase{"1 < 2", 3, "1 <"}, RevealCase{"<3 you", 2, "<3"}, RevealCase{"a<b", 2, "a<"},
        // Multi-byte characters are never cut.
        RevealCase{"h\xC3\xA9llo", 2, "h\xC3\xA9"}, RevealCase{"\xE2\x82\xAC<b>1</b>", 1, "\xE2\x82\xAC"}));

TEST(RichTextReveal, CountsOnlyVisibleCodePoints) {
    EXPECT_EQ(eng::RichTextReveal("").VisibleCount(), 0);
    EXPECT_EQ(eng::RichTextReveal("<b></b>").VisibleCount(), 0);
    // Visible are "red " (4), "bold" (4) and "!" (1), which makes 9.
    EXPECT_EQ(eng::RichTextReveal("<color=#ff0000>red <b>bold</b></color>!").VisibleCount(), 9);
    // Six bytes but five characters, since the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(eng::RichTextReveal("h\xC3\xA9llo").VisibleCount(), 5);
}

// Cutting after "a" leaves three tags open, and they must close in reverse order of opening or the
// markup would overlap.
TEST(RichTextReveal, ClosesNestedTagsInnermostFirst) {
    const eng::RichTextReveal reveal("<color=red><size=30><b>abc</b></size></color>");
    std::string out;
    reveal.Build(1, out);
    EXPECT_EQ(out, "<color=red><size=30><b>a</b></size></color>");
}

}  // namespace
