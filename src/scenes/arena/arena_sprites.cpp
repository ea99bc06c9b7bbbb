/*
 * Builds the arena's pictures as SVG text and hands them to the sprite library by name.
 * registerAll wraps each body in an svg element and adds it; the accessors at the end keep nothing
 * and look the name up on every call. So registerAll has to run before an accessor can find its
 * sprite.
 */
#include "scenes/arena/arena_sprites.h"

#include <optional>
#include <string>

namespace arena::sprites {

namespace {
// The viewBox equals the size, so a body's coordinates are pixels from the top left. The body goes
// in unescaped and must already be valid SVG.
std::string svg(int w, int h, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) + "'>" + body + "</svg>";
}

pal::SpriteRef add(const char* name, int w, int h, const std::string& body,
                   std::optional<pal::SpriteOutline> outline = std::nullopt) {
    pal::Sprite s;
    s.name = name;
    s.svg = svg(w, h, body);
    s.width = w;
    s.height = h;
    s.outline = outline;
    return pal::SpriteLibrary::add(std::move(s));
}

// The tag is left open: whoever uses the path appends the colours and the closing "/>". The string
// is built during static initialization, so registerAll must not be called from another file's
// static initializer.
const std::string kStarPath =
    "<path d='M50 6 L62 38 L96 38 L69 59 L79 92 L50 72 L21 92 L31 59 L4 38 L38 38 Z'";

// The head's base at x 64 lies over the shaft, whose round cap ends at 72 + 5 = 77, so the tip at
// 92 stays sharp.
std::string arrow(const char* colour) {
    return std::string("<path d='M20 80 Q20 25 72 25' fill='none' stroke='") + colour +
           "' stroke-width='10' stroke-linecap='round'/><path d='M64 8 L92 25 L64 42 Z' fill='" + colour + "'/>";
}
}  // namespace

void registerAll() {
    // Frames and faces span elements of every size: the UI draws them from their
    // outlines (corners of a fixed size, closed at any scale); the pictures are
    // the same shapes for whatever shows a sprite as a picture.
    add("arena/panel", 512, 512,
        "<rect x='10' y='10' width='492' height='492' rx='100' fill='#ffffff' stroke='#d8dde6' stroke-width='14'/>",
        pal::SpriteOutline{64, 7, 0.85f});
    // The radius of 92 is half the height of 184, so both ends are full half circles.
    add("arena/pill", 512, 192, "<rect x='4' y='4' width='504' height='184' rx='92' fill='#ffffff'/>",
        pal::SpriteOutline{1.0e6f, 0, 1});
    add("arena/round", 256, 256,
        "<circle cx='128' cy='128' r='122' fill='#ffffff'/><circle cx='128' cy='128' r='100' fill='none' "
        "stroke='#000000' stroke-opacity='0.15' stroke-width='12'/>");
    add("arena/tick", 96, 96,
        "<circle cx='48' cy='48' r='44' fill='#2fb35a'/><path d='M26 50 L41 65 L70 32' fill='none' stroke='#fff' "
        "stroke-width='11' stroke-linecap='round' stroke-linejoin='round'/>");
    add("arena/cross", 96, 96,
        "<circle cx='48' cy='48' r='44' fill='#e0453a'/><path d='M31 31 L65 65 M65 31 L31 65' stroke='#fff' "
        "stroke-width='11' stroke-linecap='round'/>");
    // Unfilled, so the background shows through; the ring's outer radius is 38 + 4 = 42, just
    // inside the 44 of the tick and cross discs.
    add("arena/empty", 96, 96, "<circle cx='48' cy='48' r='38' fill='none' stroke='#ffffff' stroke-width='8'/>");
    add("arena/status_on", 96, 96,
        "<circle cx='48' cy='48' r='44' fill='#1d6fd1'/><path d='M28 34 H68 M28 48 H68 M28 62 H68' stroke='#fff' "
        "stroke-width='8' stroke-linecap='round'/>");
    add("arena/status_off", 96, 96,
        "<circle cx='48' cy='48' r='44' fill='#7a8594'/><path d='M28 34 H68 M28 48 H68 M28 62 H68' stroke='#fff' "
        "stroke-width='8' stroke-linecap='round' stroke-opacity='0.6'/>");
    add("arena/arrow_light", 100, 100, arrow("#ffffff"));
    add("arena/arrow_dark", 100, 100, arrow("#1a1a1a"));
    // The text's y of 62 is its baseline, below the disc's centre at 48 because the letter stands
    // on it; text-anchor centres it only sideways.
    add("arena/coin", 96, 96,
        "<circle cx='48' cy='48' r='44' fill='#e8a317'/><circle cx='48' cy='48' r='34' fill='#ffcc33' "
        "stroke='#fff3b0' stroke-width='4'/><text x='48' y='62' font-size='40' font-family='sans-serif' "
        "font-weight='bold' text-anchor='middle' fill='#c07f00'>P</text>");
    add("arena/star", 100, 100, kStarPath + " fill='#ffc928' stroke='#e59a00' stroke-width='5'/>");
    // The same path as the star, so a star drawn at the slot's place and size covers it exactly.
    add("arena/star_slot", 100, 100, kStarPath + " fill='#3b4656' stroke='#26303c' stroke-width='5'/>");
    // The circle is 2 * pi * 40 = 251 long and a dash with its gap takes 28, so about nine fit and
    // the seam barely shows.
    add("arena/marker", 100, 100,
        "<circle cx='50' cy='50' r='40' fill='none' stroke='#ffffff' stroke-width='8' stroke-dasharray='18 10'/>"
        "<circle cx='50' cy='50' r='8' fill='#ffffff'/>");
    add("arena/check_box", 96, 96, "<rect x='8' y='8' width='80' height='80' rx='14' fill='#ffffff' stroke='#1d6fd1' "
                                   "stroke-width='8'/>");
    // Shares the box's 96 x 96 space, so both can be laid at one place and size: the stroke spans
    // about 18 to 80 across, inside the border's inner edges at 12 and 84.
    add("arena/check_mark", 96, 96,
        "<path d='M24 50 L41 67 L74 28' fill='none' stroke='#1d6fd1' stroke-width='12' stroke-linecap='round' "
        "stroke-linejoin='round'/>");
    // A hand with its index finger down, as on a screen.
    add("arena/finger", 128, 160,
        "<rect x='50' y='70' width='30' height='86' rx='15' fill='#ffffff' stroke='#26303c' stroke-width='5'/>"
        "<rect x='26' y='8' width='78' height='84' rx='30' fill='#ffffff' stroke='#26303c' stroke-width='5'/>"
        "<path d='M44 30 H86' stroke='#c9d1da' stroke-width='5' stroke-linecap='round'/>");
    // The triangle's centroid is at x (50 + 94 + 50) / 3 = 64.7, so it looks centred on the disc
    // although its bounds lie to the right.
    add("arena/watch", 128, 128,
        "<circle cx='64' cy='64' r='60' fill='#2fb35a'/>"
        "<circle cx='64' cy='64' r='54' fill='none' stroke='#ffffff' stroke-opacity='0.35' stroke-width='5'/>"
        "<path d='M50 36 L94 64 L50 92 Z' fill='#fff' stroke='#fff' stroke-width='6' stroke-linejoin='round'/>");
}

namespace {
// Takes the full name with its "arena/" prefix, exactly as registerAll spells it; a mismatch still
// compiles and shows only at run time.
pal::SpriteRef get(const char* name) { return pal::SpriteLibrary::find(name); }
}  // namespace

pal::SpriteRef panel() { return get("arena/panel"); }
pal::SpriteRef pill() { return get("arena/pill"); }
pal::SpriteRef roundFace() { return get("arena/round"); }
pal::SpriteRef tick() { return get("arena/tick"); }
pal::SpriteRef cross() { return get("arena/cross"); }
pal::SpriteRef emptyMark() { return get("arena/empty"); }
pal::SpriteRef statusOn() { return get("arena/status_on"); }
pal::SpriteRef statusOff() { return get("arena/status_off"); }
pal::SpriteRef arrowLight() { return get("arena/arrow_light"); }
pal::SpriteRef arrowDark() { return get("arena/arrow_dark"); }
pal::SpriteRef coin() { return get("arena/coin"); }
pal::SpriteRef star() { return get("arena/star"); }
pal::SpriteRef starSlot() { return get("arena/star_slot"); }
pal::SpriteRef marker() { return get("arena/marker"); }
pal::SpriteRef checkBox() { return get("arena/check_box"); }
pal::SpriteRef checkMark() { return get("arena/check_mark"); }
pal::SpriteRef watch() { return get("arena/watch"); }
pal::SpriteRef finger() { return get("arena/finger"); }

}  // namespace arena::sprites
