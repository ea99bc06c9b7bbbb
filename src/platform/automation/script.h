#pragma once
// An automation script, parsed: one command per line of the script's text.
// docs/automation.md describes the language.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace pal::automation {

enum class Op {
    Wait,         // wait SECONDS
    WaitForText,  // wait for text PATH "TEXT": frames until the text shows (work off the main thread)
    WaitForShown, // wait for shown PATH true|false: frames until the object is shown, or hidden
    Frames,       // frames N
    Tap,          // tap TARGET
    Press,        // press TARGET
    Release,      // release
    TouchDown,    // touch down X Y
    TouchMove,    // touch move X Y
    TouchUp,      // touch up
    KeyBack,      // key back
    Key,          // key NAME [down|up]
    Pad,          // pad BUTTON [down|up]
    PadStick,     // pad stick X
    LoadScene,    // scene NAME
    ExpectScene,  // expect scene NAME
    ExpectText,   // expect text PATH "TEXT"
    ExpectShown,  // expect shown PATH true|false
    ExpectPref,   // expect pref KEY VALUE
    ExpectFocus,  // expect focus PATH|none
    SetPref,      // set pref KEY int|float|string VALUE
    Screenshot,   // screenshot FILE.png
    Dump,         // dump FILE.json
    Replay,       // replay: taps the control that plays the last dive again
    ExpectFlag,   // expect replaying true|false
    AdsUnpaced,   // ads unpaced
};

// What a tap or a press aims at: an object path from the scene root, or the
// visible label of a button.
struct Target {
    enum class Kind { Path, Label } kind = Kind::Path;
    std::string text;
    bool operator==(const Target&) const = default;
};

enum class PrefType { Int, Float, String };

// A key or a button pressed and let go, or only one of the two.
enum class Press { Tap, Down, Up };

struct Command {
    Op op = Op::Wait;
    int line = 0;         // 1-based line in the script
    std::string source;   // the line as written, without its comment
    double seconds = 0;   // wait
    long frames = 0;      // frames
    Target target;        // tap, press
    glm::vec2 point{0};   // touch down / move: reference-canvas pixels
    std::string name;     // scene name, object path, pref key or file name
    std::string value;    // expected text, expected pref value, new string pref
    int intValue = 0;     // new int pref
    float floatValue = 0; // new float pref
    bool shown = false;   // expect shown, expect replaying
    PrefType prefType = PrefType::Int;  // set pref
    int code = 0;                       // key, pad: the pal::Key or pal::PadButton
    Press press = Press::Tap;           // key, pad
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<Command> commands;
    // Every bad line, in order; the script runs only when this is empty.
    std::vector<ParseError> errors;
    bool ok() const { return errors.empty(); }
};

}  // namespace pal::automation
