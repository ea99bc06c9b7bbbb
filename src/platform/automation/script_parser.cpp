/*
 * Turns script text into a list of commands, or into errors that carry line numbers. parseScript
 * cuts the text into lines, tokenize splits each into words and quoted strings, and parseCommand
 * picks the command by its first word and fills a Command through a Line, the cursor over those
 * tokens. The helpers return false once the Line holds an error, so calls chain with && and the
 * first message survives. After a command has taken its tokens, parseScript asks whether any are
 * left over. A bad line does not stop the parse, so one pass reports the bad lines together.
 */
#include "platform/automation/script_parser.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/number_text.h"
#include "platform/input/keys.h"

namespace pal::automation {
namespace {

// `quoted` is kept because the grammar depends on it: a quoted tap target is a label where a bare
// one is a path, and keywords and numbers must be bare.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits one line into bare words and double-quoted strings; a '#' outside
// quotes ends the line. Inside quotes \" \\ and \n are the only escapes.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error, std::string_view& source) {
    size_t i = 0;
    // `source` is a view into the caller's line, so it must be copied before that text goes away.
    // It starts as the whole line and is cut at a comment, if there is one.
    source = line;
    while (i < line.size()) {
        const char c = line[i];
        // Counting '\r' as blank lets a script with Windows line ends parse like any other.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // This branch is not reached for a '#' inside quotes, since the quoted branch below
            // consumes that itself: `expect text A "#1"` keeps its "#1".
            source = line.substr(0, i);
            break;
        } else if (c == '"') {
            Token t{{}, true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q != '\\') {
                    t.text += q;
                    continue;
                }
                // A backslash as the last character has nothing to escape. Leaving the loop with
                // `closed` still false reports it as an unclosed string.
                if (i >= line.size()) break;
                const char e = line[i++];
                if (e == '"' || e == '\\') {
                    t.text += e;
                } else if (e == 'n') {
                    t.text += '\n';
                } else {
                    error = std::string("unknown escape \\") + e + " in a quoted string";
                    return false;
                }
            }
            if (!closed) {
                error = "a quoted string is not closed";
                return false;
            }
            // An empty string "" still yields a token, so a script can expect an empty text.
            out.push_back(std::move(t));
        } else {
            const size_t start = i;
            // A word also ends at a quote or a '#', without a blank in between: `tap"Play"` gives
            // the word tap and the string Play, and `frames 5#x` gives frames and 5.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
                   line[i] != '#')
                ++i;
            out.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    // Trims the blanks left at both ends, such as those before a comment, because `source` is
    // printed in the runner's messages.
    while (!source.empty() && (source.back() == ' ' || source.back() == '\t' || source.back() == '\r'))
        source.remove_suffix(1);
    while (!source.empty() && (source.front() == ' ' || source.front() == '\t')) source.remove_prefix(1);
    return true;
}

// Reads the text as a T, or gives nothing. Infinity and NaN are refused for floating types, which
// the range checks in parseCommand rely on.
template <class T>
std::optional<T> number(const std::string& s) {
    T v{};
    if (!parseNumber(s, v)) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads the tokens of one line in order; every `need` names what it wanted,
// so a short or malformed line explains itself.
class Line {
public:
    // Keeps a reference and not a copy, so the token vector must outlive the Line and stay
    // unchanged. Pointers handed out by peek and need point into that same vector.
    Line(const std::vector<Token>& tokens) : tokens_(tokens) {}

    bool atEnd() const { return next_ >= tokens_.size(); }
    const Token* peek() const { return atEnd() ? nullptr : &tokens_[next_]; }

    // Takes the next token and moves on, while peek leaves it in place. At the end of the line it
    // records what was wanted and returns null, so callers just pass the failure up.
    const Token* need(const char* what) {
        if (atEnd()) {
            fail(std::string("missing ") + what);
            return nullptr;
        }
        return &tokens_[next_++];
    }
    bool word(const char* what, std::string& out) {
        const Token* t = need(what);
        if (!t) return false;
        // Keywords must be bare: `"tap" Play` is refused here instead of being read as a command.
        if (t->quoted) return fail(std::string("expected ") + what + ", found a quoted string");
        out = t->text;
        return true;
    }
    // A bare word or a quoted string.
    bool text(const char* what, std::string& out) {
        const Token* t = need(what);
        if (!t) return false;
        out = t->text;
        return true;
    }
    // Bare words joined by single spaces up to the end of the line, or one quoted string.
    bool rest(const char* what, std::string& out) {
        const Token* t = need(what);
        if (!t) return false;
        out = t->text;
        // A quoted string stands alone and keeps its spaces exactly. Anything after it is left for
        // end() to reject.
        if (t->quoted) return true;
        while (const Token* more = peek()) {
            // `scene Level One` gives "Level One", while `scene Level "One"` is refused, as it is
            // unclear where the name would end.
            if (more->quoted) return fail("mixes bare words and a quoted string");
            out += " " + more->text;
            ++next_;
        }
        return true;
    }
    template <class T>
    bool num(const char* what, T& out) {
        const Token* t = need(what);
        if (!t) return false;
        auto v = number<T>(t->text);
        // A quoted number is refused even when it would parse, and `out` is written on success and
        // left alone otherwise.
        if (t->quoted || !v) return fail(std::string("expected ") + what + ", found '" + t->text + "'");
        out = *v;
        return true;
    }
    // parseScript calls this once after a command has succeeded, so the command branches need no
    // check for trailing words of their own.
    bool end() {
        if (atEnd()) return true;
        return fail("unexpected '" + tokens_[next_].text + "' at the end of the line");
    }

    // Keeps the first error of the line; always false, so callers can return it.
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    const std::string& error() const { return error_; }

private:
    const std::vector<Token>& tokens_;
    size_t next_ = 0;
    std::string error_;
};

// The order of the && matters, since each call takes the next token. No range is checked, so a
// point outside the canvas is accepted.
bool parsePoint(Line& l, Command& c) { return l.num("X", c.point.x) && l.num("Y", c.point.y); }

bool parseTarget(Line& l, Command& c) {
    const Token* t = l.need("a target (an object path, or a button label in quotes)");
    if (!t) return false;
    // "path" and "label" act as keywords when another token follows. `tap label Play` aims at the
    // label Play, `tap path "My Button"` at a path with a space, and a plain `tap path` at an
    // object whose path is "path".
    if (!t->quoted && (t->text == "path" || t->text == "label") && l.peek()) {
        c.target.kind = t->text == "path" ? Target::Kind::Path : Target::Kind::Label;
        return l.text(t->text == "path" ? "an object path" : "a button label", c.target.text);
    }
    // Without a keyword the quotes decide: `tap "Play"` looks for a button label, `tap Menu/Play`
    // for an object path.
    c.target = {t->quoted ? Target::Kind::Label : Target::Kind::Path, t->text};
    return true;
}

bool parseFile(Line& l, Command& c, const char* extension) {
    if (!l.text("a file name", c.name)) return false;
    const std::string_view ext(extension);
    // The <= also refuses a name that is just the extension: ".png" has 4 characters and fails,
    // "a.png" has 5 and passes. The match is case-sensitive.
    if (c.name.size() <= ext.size() || c.name.compare(c.name.size() - ext.size(), ext.size(), ext) != 0)
        return l.fail("the file name must end in " + std::string(ext));
    return true;
}

// An optional "down" or "up" after a key or a button.
bool parsePress(Line& l, Command& c) {
    const Token* t = l.peek();
    // With no word left, c.press keeps its default, Press::Tap, which means down and then up.
    if (!t) return true;
    if (t->text != "down" && t->text != "up") return l.fail("expected down or up, found '" + t->text + "'");
    c.press = t->text == "down" ? Press::Down : Press::Up;
    // Consumes the token that was only peeked at. It is known to exist, so the returned pointer
    // converts to true.
    return l.need("down or up");
}

// "PATH true|false" of the commands about whether an object is shown.
bool shownCommand(Line& l, Command& c) {
    std::string flag;
    if (!l.text("an object path", c.name) || !l.word("true or false", flag)) return false;
    if (flag != "true" && flag != "false") return l.fail("expected true or false, found '" + flag + "'");
    c.shown = flag == "true";
    return true;
}

bool parseExpect(Line& l, Command& c) {
    std::string what;
    if (!l.word("what to expect (scene, text, shown, pref, focus or replaying)", what)) return false;
    if (what == "scene") {
        c.op = Op::ExpectScene;
        return l.rest("a scene name", c.name);
    }
    if (what == "text") {
        c.op = Op::ExpectText;
        // Path and text are one token each, so a text with spaces needs quotes. Unquoted, its
        // second word would be reported by end().
        return l.text("an object path", c.name) && l.text("the expected text", c.value);
    }
    if (what == "shown") {
        c.op = Op::ExpectShown;
        return shownCommand(l, c);
    }
    if (what == "pref") {
        c.op = Op::ExpectPref;
        // The value stays text here, because its type is known only when the runner finds the key
        // in the store.
        return l.text("a key", c.name) && l.text("the expected value", c.value);
    }
    if (what == "focus") {
        c.op = Op::ExpectFocus;
        // "none" is not treated specially here: the runner names an absent focus "none" and
        // compares the two strings.
        return l.text("an object path, or none", c.name);
    }
    if (what == "replaying") {
        c.op = Op::ExpectFlag;
        // The word itself becomes the name under which the runner looks up the flag in GameHooks.
        c.name = what;
        std::string flag;
        if (!l.word("true or false", flag)) return false;
        if (flag != "true" && flag != "false") return l.fail("expected true or false, found '" + flag + "'");
        c.shown = flag == "true";
        return true;
    }
    return l.fail("cannot expect '" + what + "' (scene, text, shown, pref, focus or replaying)");
}

bool parseSetPref(Line& l, Command& c) {
    std::string what, type;
    if (!l.word("pref", what)) return false;
    if (what != "pref") return l.fail("can only set a pref, not '" + what + "'");
    c.op = Op::SetPref;
    if (!l.text("a key", c.name) || !l.word("a type (int, float or string)", type)) return false;
    // The type is stated in the script because the key may not exist yet. Numbers are converted
    // now, so a malformed one is reported before any command runs.
    if (type == "int") {
        c.prefType = PrefType::Int;
        return l.num("a whole number", c.intValue);
    }
    if (type == "float") {
        c.prefType = PrefType::Float;
        return l.num("a number", c.floatValue);
    }
    if (type == "string") {
        c.prefType = PrefType::String;
        return l.text("a value", c.value);
    }
    return l.fail("unknown type '" + type + "' (int, float or string)");
}

// Fills `c` from the tokens of one line; false with the line's error set.
bool parseCommand(Line& l, Command& c) {
    std::string verb;
    if (!l.word("a command", verb)) return false;
    // Has to come before the plain wait, which would try to read "for" as a number of seconds. It
    // only peeks, so that `wait 2` still finds its number in place.
    if (verb == "wait" && l.peek() && !l.peek()->quoted && l.peek()->text == "for") {
        std::string what, forWord;
        // Steps over the "for" seen above. The result can be ignored, since a bare token is known
        // to be there.
        l.word("for", forWord);
        if (!l.word("what to wait for (text or shown)", what)) return false;
        if (what == "text") {
            c.op = Op::WaitForText;
            return l.text("an object path", c.name) && l.text("the awaited text", c.value);
        }
        if (what != "shown") return l.fail("can only wait for text or shown, not '" + what + "'");
        c.op = Op::WaitForShown;
        return shownCommand(l, c);
    }
    if (verb == "wait") {
        c.op = Op::Wait;
        if (!l.num("seconds", c.seconds)) return false;
        // Both ends are allowed. NaN would slip through these two comparisons, but number() has
        // refused it already.
        if (c.seconds < 0 || c.seconds > kMaxWaitSeconds)
            return l.fail("wait takes 0 to " + std::to_string(int(kMaxWaitSeconds)) + " seconds");
        return true;
    }
    if (verb == "frames") {
        c.op = Op::Frames;
        if (!l.num("a frame count", c.frames)) return false;
        // 0 is accepted and runs no frame; the upper bound is inclusive too.
        if (c.frames < 0 || c.frames > kMaxFrames)
            return l.fail("frames takes 0 to " + std::to_string(kMaxFrames) + " frames");
        return true;
    }
    if (verb == "tap" || verb == "press") {
        c.op = verb == "tap" ? Op::Tap : Op::Press;
        return parseTarget(l, c);
    }
    if (verb == "release") {
        c.op = Op::Release;
        return true;
    }
    if (verb == "touch") {
        std::string how;
        if (!l.word("down, move or up", how)) return false;
        if (how == "down" || how == "move") {
            c.op = how == "down" ? Op::TouchDown : Op::TouchMove;
            return parsePoint(l, c);
        }
        if (how == "up") {
            c.op = Op::TouchUp;
            return true;
        }
        return l.fail("touch takes down, move or up, not '" + how + "'");
    }
    if (verb == "key") {
        std::string name;
        if (!l.word("a key name", name)) return false;
        // Names are resolved while parsing, so a misspelt key is an error before the game runs.
        // The code is stored as an int and cast back to Key by the runner.
        const std::optional<Key> key = keyNamed(name);
        if (!key) return l.fail("no key is called '" + name + "' (" + keyNames() + ")");
        c.code = int(*key);
        if (!parsePress(l, c)) return false;
        // A plain back press is the platform's back button (the phone's back, Escape on the desktop).
        c.op = *key == Key::Back && c.press == Press::Tap ? Op::KeyBack : Op::Key;
        return true;
    }
    if (verb == "pad") {
        std::string name;
        if (!l.word("a gamepad button, or stick", name)) return false;
        // Checked before the button names, because a stick takes a position where a button takes
        // down or up.
        if (name == "stick") {
            c.op = Op::PadStick;
            if (!l.num("a stick position", c.floatValue)) return false;
            if (c.floatValue < -1 || c.floatValue > 1) return l.fail("the stick goes from -1 (left) to 1 (right)");
            return true;
        }
        const std::optional<PadButton> button = padButtonNamed(name);
        if (!button) return l.fail("no gamepad button is called '" + name + "' (" + padButtonNames() + ", or stick)");
        c.op = Op::Pad;
        c.code = int(*button);
        return parsePress(l, c);
    }
    if (verb == "replay") {
        c.op = Op::Replay;
        // The runner looks up the control the game lent under this same word, "replay".
        c.name = verb;
        return true;
    }
    if (verb == "scene") {
        c.op = Op::LoadScene;
        return l.rest("a scene name", c.name);
    }
    if (verb == "ads") {
        std::string how;
        if (!l.word("unpaced", how)) return false;
        if (how != "unpaced") return l.fail("ads takes unpaced, not '" + how + "'");
        c.op = Op::AdsUnpaced;
        return true;
    }
    if (verb == "expect") return parseExpect(l, c);
    if (verb == "set") return parseSetPref(l, c);
    if (verb == "screenshot") {
        c.op = Op::Screenshot;
        return parseFile(l, c, ".png");
    }
    if (verb == "dump") {
        c.op = Op::Dump;
        return parseFile(l, c, ".json");
    }
    return l.fail("unknown command '" + verb + "'");
}

}  // namespace

// Blank and comment lines give no command but still count, so the numbers match the script as an
// editor shows it.
ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        // On the last line there is no newline, and `raw` has taken everything. The text must be
        // emptied explicitly, because npos + 1 wraps to 0 and would start over.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);

        std::vector<Token> tokens;
        std::string error;
        std::string_view source;
        if (!tokenize(raw, tokens, error, source)) {
            out.errors.push_back({lineNo, error});
            continue;
        }
        if (tokens.empty()) continue;
        Command c;
        c.line = lineNo;
        c.source = std::string(source);
        Line line(tokens);
        // end() is asked only when the command parsed. On either failure the Line holds a message,
        // so the recorded error is not empty.
        if (parseCommand(line, c) && line.end())
            out.commands.push_back(std::move(c));
        else
            out.errors.push_back({lineNo, line.error()});
    }
    return out;
}

}  // namespace pal::automation
