// The key-value store: typed values and defaults, writes that change nothing,
// when values reach the file, transactions per commit, the current store and
// the Prefs facade.
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <variant>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "store_test_support.h"

using pal::KeyValueStore;
using pal::LogLevel;
using store_test::TempFolder;

namespace {

using Stored = std::variant<int, float, std::string>;

// A key with the value to store under it. The alternative held by the variant decides which setter
// and getter are used.
struct Case {
    std::string key;
    Stored value;
};

// Makes floats that have no plain literal, such as the smallest subnormal or a NaN with chosen
// payload bits.
float floatBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Values at the edges of each type, and keys that would break careless SQL. The string with a NUL
// inside is given its length of 3, since a plain literal would end after the "a". The key with
// quotes and a DROP TABLE does harm only if keys are pasted into a statement. The empty key is a
// key like the others.
std::vector<Case> valueCases() {
    return {
        {"Level", 0},
        {"Coins", 1234},
        {"negative", -7},
        {"intMax", INT_MAX},
        {"intMin", INT_MIN},
        {"isJSONLoaded", 1.0f},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"smallestSubnormal", floatBits(0x00000001)},
        {"floatMax", std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
        {"nanWithPayload", floatBits(0x7fc00123)},
        {"emptyString", std::string()},
        {"diveType", std::string("Head")},
        {"unicode", std::string("M\xc3\xb8rk \xe2\x9c\x93")},
        {"embeddedNul", std::string("a\0b", 3)},
        {"long", std::string(5000, 'x')},
        {"", std::string("the empty key")},
        {"it's \"odd\"'); DROP TABLE prefs; --", 1},
    };
}

// The variant holds exactly one alternative, so just one of the three pointers is set and one
// setter runs.
void setStored(KeyValueStore& s, const Case& c) {
    if (auto* i = std::get_if<int>(&c.value)) s.setInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) s.setFloat(c.key, *f);
    if (auto* t = std::get_if<std::string>(&c.value)) s.setString(c.key, *t);
}

// Checks the value comes back exactly, floats bit for bit.
void expectStored(const KeyValueStore& s, const Case& c) {
    SCOPED_TRACE("key '" + c.key + "'");
    EXPECT_TRUE(s.hasKey(c.key));
    if (auto* i = std::get_if<int>(&c.value)) {
        // The default differs from the stored value in its lowest bit, as 1235 does from 1234, so
        // a getter that falls back to it cannot pass. Unlike adding 1, this does not overflow at
        // INT_MAX.
        EXPECT_EQ(s.getInt(c.key, *i ^ 1), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        // Compared as bits, because with == a NaN never equals itself and -0.0f equals 0.0f.
        EXPECT_EQ(std::bit_cast<uint32_t>(s.getFloat(c.key, 42.0f)), std::bit_cast<uint32_t>(*f));
    } else {
        EXPECT_EQ(s.getString(c.key, "default"), std::get<std::string>(c.value));
    }
}

}  // namespace

TEST(KeyValueStore, ValuesComeBackExactlyFromMemoryAndFromTheFile) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    pal::log::Capture log;
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), file);
        for (const auto& c : valueCases()) setStored(store, c);
        for (const auto& c : valueCases()) expectStored(store, c);
        EXPECT_TRUE(store.commit());
    }
    // The first store is closed by now, so these values can only come from the file. The log spans
    // both openings, and neither may warn.
    KeyValueStore reopened(file);
    for (const auto& c : valueCases()) expectStored(reopened, c);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST(KeyValueStore, AbsentKeysReadAsTheDefaultPassedAndKeysAreCaseSensitive) {
    TempFolder tmp;
    KeyValueStore store(tmp / "prefs.sqlite");
    store.setInt("Coins", 5);
    // Other letter case and a trailing space each make a different key.
    for (const char* key : {"coins", "COINS", "Coins ", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.hasKey(key));
        EXPECT_EQ(store.getInt(key, 17), 17);
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_EQ(store.getFloat(key, 2.5f), 2.5f);
        EXPECT_EQ(store.getFloat(key), 0.0f);
        EXPECT_EQ(store.getString(key, "dflt"), "dflt");
        EXPECT_EQ(store.getString(key), "");
    }
    // Keys arrive as literals, std::string and string_view alike.
    const std::string asString = "Coins";
    EXPECT_EQ(store.getInt(asString, 0), 5);
    EXPECT_EQ(store.getInt(std::string_view(asString), 0), 5);
}

TEST(KeyValueStore, ReadingWithAnotherTypeGivesTheDefault) {
    TempFolder tmp;
    KeyValueStore store(tmp / "prefs.sqlite");
    store.setInt("i", 3);
    store.setFloat("f", 3.0f);
    store.setString("s", "3");
    // All three keys hold a form of 3, so a getter that converted between types would return 3
    // where -1 is expected.
    struct Read {
        const char* key;
        bool asInt, asFloat, asString;  // which reads see the stored value
    };
    for (const Read r : {Read{"i", true, false, false}, Read{"f", false, true, false}, Read{"s", false, false, true}}) {
        SCOPED_TRACE(r.key);
        EXPECT_TRUE(store.hasKey(r.key));
        EXPECT_EQ(store.getInt(r.key, -1), r.asInt ? 3 : -1);
        EXPECT_EQ(store.getFloat(r.key, -1.0f), r.asFloat ? 3.0f : -1.0f);
        EXPECT_EQ(store.getString(r.key, "-1"), r.asString ? "3" : "-1");
    }
}

TEST(KeyValueStore, WritingAnotherTypeReplacesTypeAndValueAlsoOnDisk) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    {
        KeyValueStore store(file);
        store.setInt("k", 1);
        ASSERT_TRUE(store.commit());
        store.setString("k", "one");
        EXPECT_EQ(store.getInt("k", -1), -1);
        EXPECT_EQ(store.getString("k"), "one");
        EXPECT_TRUE(store.commit());
        store.setFloat("k", 1.5f);
        store.setInt("k", 2);  // two changes in one frame: the last one counts
    }
    // The last two changes were never committed by hand. Destroying the store wrote them, and only
    // the int is left, with no trace of the string or the float.
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.getInt("k", -1), 2);
    EXPECT_EQ(reopened.getString("k", "none"), "none");
    EXPECT_EQ(reopened.getFloat("k", -1.0f), -1.0f);
}

TEST(KeyValueStore, AWriteOfTheValueHeldChangesNothingAndCommitsNothing) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    // A NaN is unequal to itself, so a store that compared floats with == would see a change in
    // every frame and write the file each time.
    const float nan = floatBits(0x7fc00001);
    {
        KeyValueStore store(file);
        store.setInt("SelectedPlayer", 2);
        store.setFloat("f", 0.0f);
        store.setFloat("nan", nan);
        store.setString("s", "Head");
        ASSERT_TRUE(store.commit());
        // The baseline for the loop: a hundred frames of equal writes must leave this count as it
        // is.
        const size_t commits = store.commitCount();
        for (int frame = 0; frame < 100; ++frame) {  // the gallery, every frame
            store.setInt("SelectedPlayer", 2);
            store.setFloat("f", 0.0f);
            store.setFloat("nan", nan);
            store.setString("s", std::string("Head"));
            EXPECT_EQ(store.pendingCount(), 0u);
            EXPECT_FALSE(store.commit());
        }
        EXPECT_EQ(store.commitCount(), commits);
        // 0.0f and -0.0f are equal under == but differ in the sign bit, so this counts as one
        // change and one commit.
        store.setFloat("f", -0.0f);  // other bits: a change
        EXPECT_EQ(store.pendingCount(), 1u);
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(store.commitCount(), commits + 1);
    }
    // Values loaded from the file count as held, too.
    KeyValueStore reopened(file);
    reopened.setInt("SelectedPlayer", 2);
    reopened.setFloat("f", -0.0f);
    reopened.setFloat("nan", nan);
    reopened.setString("s", "Head");
    EXPECT_FALSE(reopened.commit());
    EXPECT_EQ(reopened.commitCount(), 0u);
}

TEST(KeyValueStore, AChangeIsReadAtOnceAndReachesTheFileOnlyAtCommit) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    // Held by pointer so that the test can end the store's life halfway through, with reset().
    auto writer = std::make_unique<KeyValueStore>(file);
    writer->setInt("Coins", 20);
    EXPECT_EQ(writer->getInt("Coins"), 20);
    // A second store on the same path shows what is on disk. It finds no Coins and gives the
    // default -1, while the writer already reads 20.
    EXPECT_EQ(KeyValueStore(file).getInt("Coins", -1), -1);  // not on disk yet

    EXPECT_TRUE(writer->commit());
    EXPECT_EQ(KeyValueStore(file).getInt("Coins", -1), 20);

    writer->setInt("Coins", 22);
    writer->setString("diveType", "Legs");
    EXPECT_EQ(KeyValueStore(file).getInt("Coins", -1), 20);
    writer.reset();  // quitting commits the rest

    KeyValueStore after(file);
    EXPECT_EQ(after.getInt("Coins", -1), 22);
    EXPECT_EQ(after.getString("diveType"), "Legs");
}

TEST(KeyValueStore, EachCommitIsOneTransaction) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    KeyValueStore store(file);
    // Opening the store may already have put commits in the journal, so the loop counts from here.
    const int walBefore = store_test::walCommits(file);
    EXPECT_FALSE(store.commit());  // nothing changed: no transaction
    for (int frame = 1; frame <= 3; ++frame) {
        // Adding the frame number makes every value new in each frame: AdsIndex0 is 1, then 2,
        // then 3. Without it the later frames would have nothing to commit.
        for (int i = 0; i < 100; ++i) store.setInt("AdsIndex" + std::to_string(i), i + frame);
        EXPECT_EQ(store.pendingCount(), 100u);
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(store.pendingCount(), 0u);
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(store.commitCount(), size_t(frame));
        // A hundred changed keys add one commit to the journal, not a hundred, and the empty
        // commit before this line adds none.
        EXPECT_EQ(store_test::walCommits(file), walBefore + frame);
    }
}

// One frame that writes much (a store made again holds every value at once)
// grows the journal; the frames after it cut it back, so that a small data
// folder does not keep the space.
TEST(KeyValueStore, AJournalGrownByOneLargeCommitIsCutBackByTheNextOnes) {
    TempFolder tmp;
    const auto file = tmp / "prefs.sqlite";
    const auto wal = std::filesystem::path(file) += "-wal";
    KeyValueStore store(file);
    // 400 values of 2000 characters are 800000 bytes, more than the 524288 that the journal must
    // exceed below.
    for (int i = 0; i < 400; ++i) store.setString("Note" + std::to_string(i), std::string(2000, char('a' + i % 26)));
    ASSERT_TRUE(store.commit());
    ASSERT_GT(std::filesystem::file_size(wal), 512u * 1024) << "the large commit went through the journal";
    for (int frame = 1; frame <= 5; ++frame) {
        // The value has to change each time, or the commit would write nothing and the journal
        // would not be touched.
        store.setInt("Coins", frame);
        ASSERT_TRUE(store.commit());
    }
    EXPECT_LE(std::filesystem::file_size(wal), 128u * 1024);
    // Cutting the journal back must not lose what went through it. 399 % 26 is 9, so the last note
    // is 2000 times the letter j.
    EXPECT_EQ(KeyValueStore(file).getString("Note399"), std::string(2000, char('a' + 399 % 26)));
}

TEST(KeyValueStore, TheNewestLiveStoreIsCurrent) {
    TempFolder tmp;
    auto a = std::make_unique<KeyValueStore>(tmp / "a.sqlite");
    EXPECT_EQ(&KeyValueStore::current(), a.get());
    auto b = std::make_unique<KeyValueStore>(tmp / "b.sqlite");
    auto c = std::make_unique<KeyValueStore>(tmp / "c.sqlite");
    EXPECT_EQ(&KeyValueStore::current(), c.get());
    // Destroying a store that is not the newest must leave the current one alone, and must not
    // leave b to be found once c goes.
    b.reset();  // out of order: the stack closes over the gap
    EXPECT_EQ(&KeyValueStore::current(), c.get());
    c.reset();
    EXPECT_EQ(&KeyValueStore::current(), a.get());

    // Prefs has no store of its own here: its calls land in the current one, which is `a` again.
    pal::Prefs::SetInt("Level", 4);
    pal::Prefs::SetFloat("FirstUpdate", 1.0f);
    pal::Prefs::SetString("control", std::string("A"));
    EXPECT_EQ(a->getInt("Level"), 4);
    EXPECT_EQ(pal::Prefs::GetInt("Level", 9), 4);
    EXPECT_EQ(pal::Prefs::GetFloat("FirstUpdate"), 1.0f);
    EXPECT_EQ(pal::Prefs::GetString("control", "B"), "A");
    EXPECT_TRUE(pal::Prefs::HasKey("control"));
    EXPECT_FALSE(pal::Prefs::HasKey("Control"));
    // The key exists but holds a string, so reading it as an int gives the default.
    EXPECT_EQ(pal::Prefs::GetInt("control", 7), 7);
    EXPECT_TRUE(pal::Prefs::Save());
}

TEST(KeyValueStore, WithoutAStorePrefsWorksInMemoryAndWarnsOnce) {
    pal::log::Capture log;
    // This needs a moment when no other store is alive, since Prefs would use that one and no
    // warning would come.
    pal::Prefs::SetInt("kvs-test-fallback", 3);
    EXPECT_EQ(pal::Prefs::GetInt("kvs-test-fallback"), 3);
    EXPECT_TRUE(pal::Prefs::HasKey("kvs-test-fallback"));
    // Values in memory have no file to go to, so Save reports false although one was set.
    EXPECT_FALSE(pal::Prefs::Save());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no store is open"));
    EXPECT_FALSE(KeyValueStore::current().persistent());
    {
        TempFolder tmp;
        KeyValueStore store(tmp / "prefs.sqlite");
        // A real store takes over as current without inheriting what was set while there was none.
        EXPECT_FALSE(pal::Prefs::HasKey("kvs-test-fallback"));
    }
    pal::Prefs::GetInt("kvs-test-fallback");  // falling back again warns again, once
    pal::Prefs::GetInt("kvs-test-fallback");
    // Two in all: one from before the store was opened and one for the two reads after it closed.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST(KeyValueStore, AnEmptyPathKeepsValuesInMemoryWithoutAWarning) {
    pal::log::Capture log;
    // The braces matter: with round brackets this line would declare a function instead of making
    // a store.
    KeyValueStore store{std::filesystem::path()};
    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("a"), 1);
    // An empty path asks for a store in memory, so it behaves like one whose folder cannot be
    // written but has nothing to warn about.
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}
