/*
 * Markup is turned into letters with styles, and text is then set with the stage's fonts to check
 * line breaks, fit and glyphs. Expected sizes come from measuring other text, not from fixed
 * numbers, so they hold for any font metrics.
 */
#include "platform/engine/fonts.h"
#include "platform/engine/on_stage.h"

namespace ew {
namespace {

TEST(RichText, OnlyWellFormedTagsAreApplied) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=yellow>12위</color>", "12위"},
        {"<size=30><color=#ff0000>a</color>b</size>", "ab"},
        {"<color=red>never closed", "never closed"},
        {"1 < 2 <color=red>></color>", "1 < 2 >"},
        {"<b>a</b></color>", "<b>a</b></color>"},
        {"<color=#ff>a<size=big><", "<color=#ff>a<size=big><"},
        {"a\xff\xea", "a��"},
    };
    // A tag that is unknown, malformed or closes nothing stays as text, an unclosed one still
    // applies, and each invalid byte here becomes one replacement character.
    for (const auto& [markup, read] : cases) EXPECT_EQ(RichText::fromMarkup(markup).text(), read);
    EXPECT_EQ(RichText::fromPlain("<size=99>크게").text(), "<size=99>크게");
}

TEST(RichText, AClosingTagBringsBackTheOuterOne) {
    const auto letters = RichText::fromMarkup("<color=#102030>가<color=white><size=1>나</color>다</color>라").letters;
    ASSERT_EQ(letters.size(), 4);
    EXPECT_EQ(letters[1].color, kWhite);
    EXPECT_EQ(letters[1].size, kSmallestText);
    // The colour closes while the size is still open, so tags need not nest.
    EXPECT_EQ(letters[2].color, rgb(0x102030));
    EXPECT_EQ(letters[3].color, std::nullopt);
}

using Texts = OnStage;

TEST_F(Texts, LinesBreakAtABlankOrElseWhereTheyMust) {
    const auto set = [&](std::string_view text, float width = 1000) {
        return TextBlock(RichText::fromPlain(text), {}, stage.fonts(), width).size();
    };
    // Exactly four letters wide, so a fifth must wrap, while a blank at the break takes no room.
    const float fourWide = set("가나다라").x;
    EXPECT_EQ(set("가나 다라마", fourWide), set("가나\n다라마"));
    EXPECT_EQ(set("가나다라마바", fourWide), set("가나다라\n마바"));
    EXPECT_EQ(set("가나다라 마", fourWide), set("가나다라\r\n마"));
}

TEST_F(Texts, OneThatCannotBeReadWholeDoesNotFit) {
    const auto fits = [&](Make<Node>&& node) {
        // Clearing the stage leaves the new node's text as the only one to look up.
        stage.root().destroyChildren();
        add(std::move(node));
        return stage.texts().at(0).fits;
    };
    EXPECT_TRUE(fits(label("다섯글자임", {}).oneLine().size(100, 30))) << "it shrinks";
    EXPECT_FALSE(fits(label("다섯글자임", {}).oneLine().size(50, 30))) << "it is cut";
    EXPECT_FALSE(fits(stack(label("다섯글자임", {}).size(200, 30)).size(100, 30))) << "it sticks out";
    EXPECT_FALSE(fits(label("\U0001F409", {}))) << "there is no such glyph";
}

TEST_F(Texts, EverySyllableCanBeDrawn) {
    // An assertion stops at the first missing glyph instead of reporting up to 11,172 of them.
    for (char32_t syllable = U'가'; syllable <= U'힣'; ++syllable) ASSERT_TRUE(stage.fonts().has(syllable));
}

}  // namespace
}  // namespace ew
