// The script language: what each line means, and how a bad line is reported.
#include <gtest/gtest.h>

#include "platform/automation/script_parser.h"
#include "platform/input/keys.h"

using namespace pal::automation;

namespace {
// Parses a line that must give exactly one command. The checks are EXPECT because ASSERT can't be
// used in a function that returns a value, so a failed parse carries on and hands back a default
// Command instead of indexing an empty list.
Command only(const std::string& line) {
    const ParsedScript s = parseScript(line);
    EXPECT_TRUE(s.ok()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands[0];
}
}  // namespace

TEST(ScriptParser, EveryCommandReadsItsArguments) {
    EXPECT_EQ(only("wait 1.5").seconds, 1.5);
    EXPECT_EQ(only("frames 12").frames, 12);
    // A bare word is taken as a path and a quoted one as a label. The words path and label
    // override that, which is how a path with a space in it can be written.
    EXPECT_EQ(only("tap Canvas/Menu/Play").target, (Target{Target::Kind::Path, "Canvas/Menu/Play"}));
    EXPECT_EQ(only("tap \"Play now\"").target, (Target{Target::Kind::Label, "Play now"}));
    EXPECT_EQ(only("press path \"Canvas/Play Button\"").target, (Target{Target::Kind::Path, "Canvas/Play Button"}));
    EXPECT_EQ(only("tap label Play").target, (Target{Target::Kind::Label, "Play"}));
    EXPECT_EQ(only("release").op, Op::Release);
    // Coordinates are fractions and may be negative: the parser doesn't hold a touch to the
    // canvas.
    EXPECT_EQ(only("touch down 540 -20.5").point, glm::vec2(540.0f, -20.5f));
    EXPECT_EQ(only("touch move 1 2").op, Op::TouchMove);
    EXPECT_EQ(only("touch up").op, Op::TouchUp);
    EXPECT_EQ(only("key back").op, Op::KeyBack);
    struct Pressed {
        const char* line;
        Op op;
        int code;
        Press press;
    };
    // Without a last word the press is a whole tap, while down and up give its halves. shift+tab
    // is read as one key of its own, BackTab, not as Tab with a modifier, and escape gives the
    // same key as Back.
    for (const Pressed& p : {Pressed{"key space", Op::Key, int(pal::Key::Space), Press::Tap},
                             Pressed{"key space down", Op::Key, int(pal::Key::Space), Press::Down},
                             Pressed{"key shift+tab", Op::Key, int(pal::Key::BackTab), Press::Tap},
                             Pressed{"key escape up", Op::Key, int(pal::Key::Back), Press::Up},
                             Pressed{"pad south down", Op::Pad, int(pal::PadButton::South), Press::Down},
                             Pressed{"pad dpad-left", Op::Pad, int(pal::PadButton::DpadLeft), Press::Tap}}) {
        const Command c = only(p.line);
        EXPECT_EQ(c.op, p.op) << p.line;
        EXPECT_EQ(c.code, p.code) << p.line;
        EXPECT_EQ(c.press, p.press) << p.line;
    }
    EXPECT_EQ(only("pad stick -0.5").floatValue, -0.5f);
    EXPECT_EQ(only("expect focus Canvas/PlayButton").name, "Canvas/PlayButton");
    EXPECT_EQ(only("ads unpaced").op, Op::AdsUnpaced);
    // A scene name may be several bare words, joined here by one space. Only quotes keep a run of
    // spaces, as the two in the next line show.
    EXPECT_EQ(only("scene Main Manu").name, "Main Manu");
    EXPECT_EQ(only("scene \"Main  Manu\"").name, "Main  Manu");
    EXPECT_EQ(only("expect scene Gallery").op, Op::ExpectScene);

    // After C++ has read this literal the script still holds backslashes: \n and \" inside the
    // quotes. The parser turns them into a line break and plain quotes, as the expected value
    // shows.
    const Command text = only("expect text Canvas/Coins \"30 coins\\n\\\"ok\\\"\"");
    EXPECT_EQ(text.op, Op::ExpectText);
    EXPECT_EQ(text.name, "Canvas/Coins");
    EXPECT_EQ(text.value, "30 coins\n\"ok\"");

    const Command shown = only("expect shown Canvas/Panel false");
    EXPECT_EQ(shown.op, Op::ExpectShown);
    EXPECT_FALSE(shown.shown);
    EXPECT_TRUE(only("expect shown \"Canvas/Big Panel\" true").shown);

    // The expected value stays text, since the line doesn't say which type the pref has. Setting a
    // pref names its type, so there the value is parsed into the field for that type.
    const Command pref = only("expect pref Coins 30");
    EXPECT_EQ(pref.op, Op::ExpectPref);
    EXPECT_EQ(pref.name, "Coins");
    EXPECT_EQ(pref.value, "30");

    EXPECT_EQ(only("set pref Coins int -5").intValue, -5);
    EXPECT_EQ(only("set pref isJSONLoaded float 1.25").floatValue, 1.25f);
    const Command str = only("set pref diveType string \"Head first\"");
    EXPECT_EQ(str.prefType, PrefType::String);
    EXPECT_EQ(str.value, "Head first");

    EXPECT_EQ(only("replay").op, Op::Replay);
    // The flag's own word becomes the name, and the expected true or false travels in shown, the
    // field that expect shown uses too.
    const Command replaying = only("expect replaying true");
    EXPECT_EQ(replaying.op, Op::ExpectFlag);
    EXPECT_EQ(replaying.name, "replaying");
    EXPECT_TRUE(replaying.shown);
    // Waiting fills the same fields as the matching expectation, with a different op.
    const Command waitFor = only("wait for text Canvas/Status \"Clip saved.\"");
    EXPECT_EQ(waitFor.op, Op::WaitForText);
    EXPECT_EQ(waitFor.name, "Canvas/Status");
    EXPECT_EQ(waitFor.value, "Clip saved.");
    const Command waitShown = only("wait for shown Canvas/Strip/ShareClip true");
    EXPECT_EQ(waitShown.op, Op::WaitForShown);
    EXPECT_EQ(waitShown.name, "Canvas/Strip/ShareClip");
    EXPECT_TRUE(waitShown.shown);

    EXPECT_EQ(only("screenshot out/shot.png").name, "out/shot.png");
    EXPECT_EQ(only("dump \"my dump.json\"").name, "my dump.json");
}

TEST(ScriptParser, CommentsBlankLinesAndLineNumbers) {
    const ParsedScript s = parseScript(
        "# a first dive\n"
        "\n"
        "   wait 1   # settle\r\n"
        "tap \"# of divers\"\n"
        "frames 2");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].source, "wait 1");
    EXPECT_EQ(s.commands[1].target.text, "# of divers");  // a '#' inside quotes is text
    EXPECT_EQ(s.commands[2].line, 5);
    EXPECT_TRUE(parseScript("").ok());
}

TEST(ScriptParser, BadLinesAreReportedWithTheirNumbers) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Each fragment is only part of the message, enough to show which check refused the line. NaN
    // needs refusing as a number, because it compares false with both ends of a range and could
    // slip past a limit test. 99999999999 is whole but exceeds the 2147483647 a 32-bit int can
    // hold. Words left over are errors too, so a mistyped line isn't half obeyed.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "missing seconds"},
        {"wait soon", "expected seconds, found 'soon'"},
        {"wait -1", "wait takes 0 to"},
        {"wait 99999", "wait takes 0 to"},
        {"wait nan", "expected seconds"},
        {"frames 1.5", "expected a frame count"},
        {"frames 1 2", "unexpected '2'"},
        {"tap", "missing a target"},
        {"touch down 3", "missing Y"},
        {"touch sideways 1 2", "touch takes down, move or up"},
        {"key home", "no key is called 'home' (space, enter"},
        {"key space sideways", "expected down or up, found 'sideways'"},
        {"key space down up", "unexpected 'up'"},
        {"pad a", "no gamepad button is called 'a' (south, east"},
        {"pad stick 2", "the stick goes from -1"},
        {"pad stick", "missing a stick position"},
        {"expect focus", "missing an object path, or none"},
        {"ads paced", "ads takes unpaced, not 'paced'"},
        {"ads unpaced now", "unexpected 'now'"},
        {"scene", "missing a scene name"},
        {"expect colour Canvas red", "cannot expect 'colour'"},
        {"expect text Canvas/Coins", "missing the expected text"},
        {"expect shown Canvas maybe", "expected true or false, found 'maybe'"},
        {"expect pref Coins", "missing the expected value"},
        {"expect replaying maybe", "expected true or false, found 'maybe'"},
        {"wait for scene Gallery", "can only wait for text"},
        {"wait for text Canvas/Status", "missing the awaited text"},
        {"set pref Coins integer 3", "unknown type 'integer'"},
        {"set pref Coins int 3.5", "expected a whole number"},
        {"set pref Coins int 99999999999", "expected a whole number"},
        {"set coins 3", "can only set a pref"},
        {"screenshot shot.jpg", "must end in .png"},
        {"dump tree.txt", "must end in .json"},
        {"tap \"Play", "not closed"},
        {"expect text A \"a\\tb\"", "unknown escape"},
        {"\"wait\" 1", "expected a command, found a quoted string"},
        {"scene Main \"Manu\"", "mixes bare words"},
    };
    for (const Case& c : cases) {
        // The bad line sits third, after a good line and a blank one, with another good line
        // behind it. That checks the numbering, and that one fault gives one error without
        // spoiling its neighbours.
        const ParsedScript s = parseScript(std::string("wait 1\n\n") + c.line + "\nwait 2\n");
        // Has to be ASSERT: the lines below read errors[0].
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 3) << c.line;
        EXPECT_NE(s.errors[0].message.find(c.fragment), std::string::npos) << c.line << " -> " << s.errors[0].message;
    }
}

TEST(ScriptParser, EveryBadLineIsReportedNotOnlyTheFirst) {
    const ParsedScript s = parseScript("wait x\ntap Canvas\nfly\n");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 1);
    EXPECT_EQ(s.errors[1].line, 3);
}

TEST(ScriptParser, ArbitraryBytesNeverCrashIt) {
    std::string junk;
    // 7919 is odd, so each run of 256 steps gives every byte value once, zero and line break
    // included, and 4096 steps make 16 such rounds. The junk is the same on each run, so a failure
    // can be repeated.
    for (int i = 0; i < 4096; ++i) junk += char((i * 7919 + 13) % 256);
    const ParsedScript s = parseScript(junk);
    EXPECT_FALSE(s.ok());
    // Even for garbage an error must point at a real line, and lines count from 1.
    for (const ParseError& e : s.errors) EXPECT_GT(e.line, 0);
}
