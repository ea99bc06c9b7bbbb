/*
 * Composes the front end's icons from SVG text and stores them under "frontend/" names. Small
 * helpers return fragments of markup, and registerAll joins them, back to front, into one body per
 * sprite. The getters then look the sprites up by the same names, so registerAll has to run before
 * them. Most icons are drawn in a 128 by 128 square centred on (64, 64), and the helpers'
 * coordinates hold only for that size.
 */
#include "scenes/frontend/frontend_sprites.h"

#include <string>

#include "scenes/arena/arena_sprites.h"
#include "scenes/frontend/svg_sprite.h"

namespace frontend::sprites {

namespace {

// A round icon face: a disc of `fill` with a soft rim, the icon drawn over it.
std::string disc(const char* fill) {
    // The radius of 60 leaves 4 units free at the canvas edge. The rim, 5 wide at radius 54,
    // covers 51.5 to 56.5 and so stays inside the disc. The fill goes between single quotes and
    // must not contain one.
    return std::string("<circle cx='64' cy='64' r='60' fill='") + fill +
           "'/><circle cx='64' cy='64' r='54' fill='none' stroke='#ffffff' stroke-opacity='0.35' stroke-width='5'/>";
}

// Goes last in a body, because later SVG elements paint over earlier ones.
const char* kSlash = "<path d='M26 26 L102 102' stroke='#ffffff' stroke-width='10' stroke-linecap='round'/>";

std::string note() {
    // The first path is the beam with the right stem, the second the left stem. Each note head is
    // centred 10 left of its stem and is 12 in half-width, so the two join. Without fill='none'
    // SVG would fill the open path in black.
    return "<path d='M54 34 L90 26 L90 80' fill='none' stroke='#fff' stroke-width='8' stroke-linejoin='round'/>"
           "<path d='M54 34 L54 88' stroke='#fff' stroke-width='8'/>"
           "<ellipse cx='44' cy='90' rx='12' ry='9' fill='#fff'/><ellipse cx='80' cy='82' rx='12' ry='9' fill='#fff'/>";
}

// The sound-off icon leaves the waves out and gets the slash instead.
std::string speaker(bool waves) {
    std::string s = "<path d='M30 52 H46 L66 34 V94 L46 76 H30 Z' fill='#fff'/>";
    if (waves)
        s += "<path d='M78 50 Q88 64 78 78 M86 40 Q102 64 86 88' fill='none' stroke='#fff' stroke-width='7' "
             "stroke-linecap='round'/>";
    return s;
}

std::string phone(bool buzz) {
    std::string s = "<rect x='46' y='28' width='36' height='72' rx='8' fill='none' stroke='#fff' stroke-width='7'/>"
                    "<circle cx='64' cy='88' r='4' fill='#fff'/>";
    // Two zigzags, mirrored about x = 64: 34 on the left matches 94 on the right.
    if (buzz)
        s += "<path d='M34 48 L28 56 L34 64 L28 72 M94 48 L100 56 L94 64 L100 72' fill='none' stroke='#fff' "
             "stroke-width='6' stroke-linecap='round' stroke-linejoin='round'/>";
    return s;
}

std::string chevron(bool right) {
    // The left arrow is the right one mirrored, each x becoming 128 - x: the tip at 82 moves to
    // 46.
    const std::string path = right ? "M50 32 L82 64 L50 96" : "M78 32 L46 64 L78 96";
    return disc("#ffffff") + "<path d='" + path +
           "' fill='none' stroke='#1d6fd1' stroke-width='14' stroke-linecap='round' stroke-linejoin='round'/>";
}

}  // namespace

void registerAll() {
    arena::sprites::registerAll();  // the shared panel, pill, round face and coin
    // The lighter disc leaves a darker ring 14 wide. The stroke in the fill colour rounds the
    // triangle's corners and grows it by 5 all round.
    addSvgSprite("frontend/play", 256, 256,
                 "<circle cx='128' cy='128' r='120' fill='#2fb35a'/><circle cx='128' cy='128' r='106' fill='#39c869'/>"
                 "<path d='M100 78 L186 128 L100 178 Z' fill='#ffffff' stroke='#ffffff' stroke-width='10' "
                 "stroke-linejoin='round'/>");
    // Four teeth, then the same four turned 45 degrees about the centre, make eight. The last
    // circle repeats the disc's colour, so the hub looks pierced; it has to come after the group.
    addSvgSprite("frontend/gear", 128, 128,
                 disc("#5b6b82") +
                     "<g fill='#fff'><circle cx='64' cy='64' r='24'/>"
                     "<rect x='56' y='22' width='16' height='18' rx='3'/><rect x='56' y='88' width='16' height='18' rx='3'/>"
                     "<rect x='22' y='56' width='18' height='16' rx='3'/><rect x='88' y='56' width='18' height='16' rx='3'/>"
                     "<rect x='56' y='22' width='16' height='18' rx='3' transform='rotate(45 64 64)'/>"
                     "<rect x='56' y='88' width='16' height='18' rx='3' transform='rotate(45 64 64)'/>"
                     "<rect x='22' y='56' width='18' height='16' rx='3' transform='rotate(45 64 64)'/>"
                     "<rect x='88' y='56' width='18' height='16' rx='3' transform='rotate(45 64 64)'/></g>"
                     "<circle cx='64' cy='64' r='10' fill='#5b6b82'/>");
    // Ten corners, outer and inner in turn, mirrored about x = 64.
    addSvgSprite("frontend/rate", 128, 128,
                 disc("#f2a900") + "<path d='M64 24 L75 52 L105 52 L81 70 L90 100 L64 82 L38 100 L47 70 L23 52 L53 52 Z' "
                                   "fill='#ffffff'/>");
    addSvgSprite("frontend/like", 128, 128,
                 disc("#3b6fd8") + "<path d='M64 98 C20 70 26 34 48 34 C58 34 62 42 64 46 C66 42 70 34 80 34 "
                                   "C102 34 108 70 64 98 Z' fill='#ffffff'/>");
    // Tiles of 26 with a gap of 8 span 34 to 94, which centres the grid on the disc.
    addSvgSprite("frontend/more_games", 128, 128,
                 disc("#d94f8a") + "<g fill='#fff'><rect x='34' y='34' width='26' height='26' rx='6'/>"
                                   "<rect x='68' y='34' width='26' height='26' rx='6'/><rect x='34' y='68' width='26' "
                                   "height='26' rx='6'/><rect x='68' y='68' width='26' height='26' rx='6'/></g>");
    addSvgSprite("frontend/exit", 128, 128,
                 disc("#e0453a") + "<path d='M44 30 H78 V98 H44 Z' fill='none' stroke='#fff' stroke-width='8' "
                                   "stroke-linejoin='round'/><circle cx='70' cy='66' r='5' fill='#fff'/>");
    addSvgSprite("frontend/music_on", 128, 128, disc("#7d5fd3") + note());
    // The three "off" icons share this grey and the slash, so a switched-off setting looks the
    // same whichever it is.
    addSvgSprite("frontend/music_off", 128, 128, disc("#8a93a3") + note() + kSlash);
    addSvgSprite("frontend/sound_on", 128, 128, disc("#1f8fbf") + speaker(true));
    addSvgSprite("frontend/sound_off", 128, 128, disc("#8a93a3") + speaker(false) + kSlash);
    addSvgSprite("frontend/vibration_on", 128, 128, disc("#2bb59a") + phone(true));
    addSvgSprite("frontend/vibration_off", 128, 128, disc("#8a93a3") + phone(false) + kSlash);
    addSvgSprite("frontend/chevron_left", 128, 128, chevron(false));
    addSvgSprite("frontend/chevron_right", 128, 128, chevron(true));
    addSvgSprite("frontend/back", 128, 128,
                 disc("#ffffff") + "<path d='M78 34 L44 64 L78 94' fill='none' stroke='#e0453a' stroke-width='14' "
                                   "stroke-linecap='round' stroke-linejoin='round'/>");
    // Has no disc, so all but the padlock stays transparent. The shackle's ends reach y = 44,
    // under the body that starts at 42, which hides the joint.
    addSvgSprite("frontend/lock", 96, 96,
                 "<path d='M30 44 V32 A18 18 0 0 1 66 32 V44' fill='none' stroke='#ffffff' stroke-width='9'/>"
                 "<rect x='20' y='42' width='56' height='44' rx='9' fill='#ffffff'/>"
                 "<circle cx='48' cy='62' r='6' fill='#1d6fd1'/>");
    // The tails come first so that the band covers their inner ends: the left tail runs to x = 60
    // and the band starts at 44.
    addSvgSprite("frontend/title_ribbon", 512, 160,
                 "<path d='M12 40 L60 40 L60 120 L12 120 L36 80 Z' fill='#c8352b'/>"
                 "<path d='M500 40 L452 40 L452 120 L500 120 L476 80 Z' fill='#c8352b'/>"
                 "<rect x='44' y='16' width='424' height='112' rx='22' fill='#e0453a'/>"
                 "<rect x='54' y='26' width='404' height='92' rx='16' fill='none' stroke='#ffffff' "
                 "stroke-opacity='0.5' stroke-width='5'/>");
}

namespace {
// Looks the name up on each call and keeps nothing. The compiler cannot check the strings, so a
// sprite renamed in registerAll must be renamed in its getter too.
pal::SpriteRef get(const char* name) { return pal::SpriteLibrary::find(name); }
}  // namespace

pal::SpriteRef playButton() { return get("frontend/play"); }
pal::SpriteRef gear() { return get("frontend/gear"); }
pal::SpriteRef rateStar() { return get("frontend/rate"); }
pal::SpriteRef like() { return get("frontend/like"); }
pal::SpriteRef moreGames() { return get("frontend/more_games"); }
pal::SpriteRef exitDoor() { return get("frontend/exit"); }
pal::SpriteRef musicOn() { return get("frontend/music_on"); }
pal::SpriteRef musicOff() { return get("frontend/music_off"); }
pal::SpriteRef soundOn() { return get("frontend/sound_on"); }
pal::SpriteRef soundOff() { return get("frontend/sound_off"); }
pal::SpriteRef vibrationOn() { return get("frontend/vibration_on"); }
pal::SpriteRef vibrationOff() { return get("frontend/vibration_off"); }
pal::SpriteRef chevronLeft() { return get("frontend/chevron_left"); }
pal::SpriteRef chevronRight() { return get("frontend/chevron_right"); }
pal::SpriteRef back() { return get("frontend/back"); }
pal::SpriteRef lock() { return get("frontend/lock"); }
pal::SpriteRef titleRibbon() { return get("frontend/title_ribbon"); }

}  // namespace frontend::sprites
