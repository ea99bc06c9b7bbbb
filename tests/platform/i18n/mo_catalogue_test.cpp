/*
 * Feeds catalogues built in memory to the parser and checks what can be looked up afterwards, and
 * that bad bytes give a reason instead of a catalogue. One Russian sample serves the lookups, the
 * cuts and the damage, so the bounds used by the damage test depend on its number of entries.
 * Every parse gets an error string that starts empty, so a reason found there comes from that
 * parse.
 */
#include "platform/i18n/mo_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/i18n/mo_bytes.h"

using pal::i18n::MoCatalogue;
using namespace std::string_literals;

namespace {

const std::string kHeader =
    "Content-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n";

// Five entries, counting the header under the empty id. The s suffix keeps the NULs inside the
// plural entry, where a plain literal would end at the first one.
std::string russian(bool bigEndian = false) {
    return moBytes({{"", kHeader},
                    {"PLAY", "ИГРАТЬ"},
                    {"Empty", ""},
                    {std::string("dive type\x04Head"), "Головой"},
                    {"{n} coin\0{n} coins"s, "{n} монета\0{n} монеты\0{n} монет"s}},
                   bigEndian);
}

TEST(MoCatalogue, ReadsMessagesContextsAndPluralFormsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        std::string error;
        const auto cat = MoCatalogue::parse(russian(bigEndian), error);
        ASSERT_TRUE(cat) << error;
        ASSERT_TRUE(cat->find("PLAY"));
        EXPECT_EQ(*cat->find("PLAY"), "ИГРАТЬ");
        EXPECT_EQ(cat->find("Head"), nullptr);  // only in its context
        ASSERT_TRUE(cat->find("dive type\x04Head"));
        EXPECT_EQ(*cat->find("dive type\x04Head"), "Головой");
        EXPECT_EQ(cat->find("Empty"), nullptr);  // an empty translation is none
        EXPECT_EQ(cat->find("Missing"), nullptr);
        EXPECT_EQ(cat->pluralRule().forms(), 3u);
        // 21 ends in 1 and is not 11, so form 0; 3 lies in 2 to 4, so form 1; 11 fails both
        // choices and falls through to form 2.
        EXPECT_EQ(*cat->findPlural("{n} coin", 21), "{n} монета");
        EXPECT_EQ(*cat->findPlural("{n} coin", 3), "{n} монеты");
        EXPECT_EQ(*cat->findPlural("{n} coin", 11), "{n} монет");
    }
}

// Every cut of a good file, and every byte of its header and tables set to
// 0xff, is read without a fault: refused with a reason, or read as far as
// it is still a catalogue.
TEST(MoCatalogue, ACutOrDamagedFileIsRefusedWithAReasonAndNeverReadPastItsEnd) {
    const std::string good = russian();
    // The longest cut lacks only the NUL that closes the last string, and even that is refused.
    for (size_t size = 0; size < good.size(); ++size) {
        std::string error;
        const auto cat = MoCatalogue::parse(good.substr(0, size), error);
        EXPECT_FALSE(cat) << "cut to " << size;
        EXPECT_FALSE(error.empty());
    }
    // 28 header bytes, then two tables of 8 bytes for each of the 5 entries: 108 bytes. The 5 must
    // follow the entries of russian().
    for (size_t at = 0; at < 28 + 2 * 8 * 5; ++at) {
        std::string damaged = good;
        damaged[at] = char(0xff);
        std::string error;
        if (!MoCatalogue::parse(damaged, error)) {
            EXPECT_FALSE(error.empty()) << "byte " << at;
        }
    }
}

TEST(MoCatalogue, ABadHeaderOrAnotherFileIsRefused) {
    const std::string cases[] = {
        "",
        std::string(28, '\0'),
        "not a catalogue at all, just some text",
        moBytes({{"", "Plural-Forms: nplurals=2; plural=(n;\n"}, {"A", "B"}}),
        moBytes({{"", "Plural-Forms: nplurals=9; plural=n;\n"}}),
        std::string(MoCatalogue::kMaxBytes + 1, 'x'),
    };
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_FALSE(MoCatalogue::parse(bytes, error)) << bytes.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
    // A count that claims more messages than the file could hold.
    std::string huge = russian();
    // Bytes 8 to 10 are the low bytes of the little-endian count, so 5 becomes 0x00ffffff, over 16
    // million.
    huge[8] = huge[9] = huge[10] = char(0xff);
    std::string error;
    EXPECT_FALSE(MoCatalogue::parse(huge, error));
}

}  // namespace
