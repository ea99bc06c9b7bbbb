#include "platform/render/line_breaks.h"

#include <gtest/gtest.h>

#include "platform/core/utf8.h"

namespace {

// One unit a character, so a case's width is a count of characters.
float characters(std::string_view text) {
    float n = 0;
    for (size_t at = 0; at < text.size(); ++n) pal::utf8::next(text, at);
    return n;
}

struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(LineBreaks, FollowTheScriptAndKeepPunctuationOffTheWrongEnd) {
    const Case cases[] = {
        // Spaced scripts break after spaces, which are not drawn at the break.
        {"Hold ROLL to flip", 9, {"Hold ROLL", "to flip"}},
        {"Hold ROLL to flip", 0, {"Hold ROLL to flip"}},
        {"Hold   ROLL", 4, {"Hold", "ROLL"}},
        {"Tap  ", 2, {"Tap"}},
        {"Удерживайте КНОПКУ", 12, {"Удерживайте", "КНОПКУ"}},
        // A word wider than the box is not cut: it runs over on its own line.
        {"Unterwasserkamera an", 8, {"Unterwasserkamera", "an"}},
        // The text's own breaks always hold, an empty line too.
        {"One\n\nTwo words", 4, {"One", "", "Two", "words"}},
        // Japanese and Chinese break between any two characters...
        {"回転ボタンを押す", 5, {"回転ボタン", "を押す"}},
        {"按住翻滚", 3, {"按住翻", "滚"}},
        // ...but closing punctuation, small kana and the long vowel mark never start a line,
        {"飛び込み。", 4, {"飛び込", "み。"}},
        {"はい、いいえ", 2, {"は", "い、", "いい", "え"}},
        {"ジャンプ", 2, {"ジャ", "ンプ"}},
        {"コーチ", 1, {"コー", "チ"}},
        {"好！」", 1, {"好！」"}},
        // and an opening bracket never ends one.
        {"今「回転」", 2, {"今", "「回", "転」"}},
        // A Latin word inside Japanese stays whole, and may go to the next line.
        {"OK ボタン", 3, {"OK", "ボタン"}},
        {"AかBは水平に", 4, {"AかBは", "水平に"}},
        {"頭からAB", 3, {"頭から", "AB"}},
        {"回転!", 2, {"回", "転!"}},
        {"「OK」です", 3, {"「OK」", "です"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(pal::wrapLines(c.text, c.width, characters), c.lines);
    }
}

TEST(LineBreaks, MalformedTextIsWrappedNotRefused) {
    // A stray continuation byte and a cut-short sequence are read as one character each.
    const auto lines = pal::wrapLines("ab \x80\xE3\x81", 2, characters);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ab");
    EXPECT_EQ(lines[1], "\x80\xE3\x81");
}

}  // namespace
