/*
 * Composes the diver portraits and arena postcards as SVG text and files each under a name, by
 * which the two lookup functions later fetch it. The colours are read from the look tables of the
 * divers and arenas, so a change there reaches these pictures too. registerGalleryPictures has to
 * run before the lookups can find a picture.
 */
#include "scenes/gallery/gallery_pictures.h"

#include <string>

#include "scenes/arena/arena_look.h"
#include "scenes/divers/diver_look.h"
#include "scenes/frontend/svg_sprite.h"

namespace gallery {

namespace {

using frontend::svgColor;

// An index other than 0 or 1 gives the sunset look, so the result is never null. The order must
// match kArenaNames in the gallery scene, which captions the postcards.
const arena::ArenaLook* arenaLook(int i) {
    switch (i) {
        case 0: return &arena::duskLook();
        case 1: return &arena::dayLook();
        default: return &arena::sunsetLook();
    }
}

// SVG paints in document order, so parts are appended back to front: long hair behind the body,
// the head over the suit's neckline, then the cap or fringe over the head. The body is laid out
// around x = 100, the middle of a canvas 200 wide.
std::string portrait(const divers::DiverLook& d) {
    const std::string skin = svgColor(d.skin), hair = svgColor(d.hair), suit = svgColor(d.suit), trim = svgColor(d.trim);
    std::string s;
    if (d.longHair) s += "<path d='M138 74 Q176 96 160 150 Q150 118 132 104 Z' fill='" + hair + "'/>";
    // Legs, arms, then the swimsuit over them.
    s += "<rect x='78' y='210' width='20' height='92' rx='10' fill='" + skin + "'/>"
         "<rect x='102' y='210' width='20' height='92' rx='10' fill='" + skin + "'/>"
         "<rect x='44' y='126' width='18' height='88' rx='9' fill='" + skin + "' transform='rotate(18 53 130)'/>"
         "<rect x='138' y='126' width='18' height='88' rx='9' fill='" + skin + "' transform='rotate(-18 147 130)'/>"
         "<path d='M66 122 Q100 110 134 122 L128 226 Q100 236 72 226 Z' fill='" + suit + "'/>"
         "<path d='M70 170 H130' stroke='" + trim + "' stroke-width='10'/>"
         "<circle cx='100' cy='78' r='40' fill='" + skin + "'/>";
    if (d.cap)
        s += "<path d='M60 74 Q62 32 100 32 Q138 32 140 74 Z' fill='" + trim + "'/>";
    else
        s += "<path d='M60 76 Q58 34 100 34 Q142 34 140 76 Q122 54 100 56 Q78 54 60 76 Z' fill='" + hair + "'/>";
    s += "<circle cx='86' cy='82' r='4' fill='#1a1a1a'/><circle cx='114' cy='82' r='4' fill='#1a1a1a'/>"
         "<path d='M88 98 Q100 106 112 98' fill='none' stroke='#1a1a1a' stroke-width='4' stroke-linecap='round'/>";
    return s;
}

std::string postcard(const arena::ArenaLook& a, int i) {
    const std::string id = "sky" + std::to_string(i);
    std::string s = "<defs><linearGradient id='" + id + "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" +
                    svgColor(a.skyTop) + "'/><stop offset='1' stop-color='" + svgColor(a.skyBottom) +
                    "'/></linearGradient></defs><rect x='0' y='0' width='320' height='200' rx='28' fill='url(#" + id +
                    ")'/>";
    // The scaled radius is cut to a whole number: a sunRadius of 1.2 gives 19.2 and is drawn as
    // 19.
    s += "<circle cx='240' cy='70' r='" + std::to_string(int(a.sunRadius * 16)) + "' fill='" + svgColor(a.sun) + "'/>";
    if (a.nightSky)
        s += "<g fill='#ffffff'><circle cx='40' cy='30' r='2'/><circle cx='90' cy='50' r='2'/><circle cx='150' "
             "cy='24' r='2'/><circle cx='190' cy='44' r='1.5'/></g>";
    // The sea's lower corners follow the card's own rounding of 28; square ones would stick out
    // past it.
    s += "<path d='M0 150 H320 V172 Q320 200 292 200 H28 Q0 200 0 172 Z' fill='" + svgColor(a.seaTop) + "'/>"
         "<path d='M0 176 H320' stroke='" + svgColor(a.seaBottom) + "' stroke-width='10'/>"
         "<path d='M20 150 L40 80 L110 80 L124 150 Z' fill='" + svgColor(a.rockLight) + "'/>"
         "<path d='M86 150 L104 80 L110 80 L124 150 Z' fill='" + svgColor(a.rockDark) + "'/>"
         "<rect x='36' y='74' width='78' height='10' rx='4' fill='" + svgColor(a.ledge) + "'/>";
    return s;
}

// Names count from 1 while callers count from 0: diver 0 is stored as "gallery/diver1".
std::string diverName(int n) { return "gallery/diver" + std::to_string(n + 1); }
std::string arenaName(int i) { return "gallery/arena" + std::to_string(i + 1); }

}  // namespace

void registerGalleryPictures() {
    // The sizes passed here are the canvases the drawings are laid out on, so changing one means
    // redrawing its shapes.
    for (int n = 0; n < divers::kDiverCount; ++n)
        frontend::addSvgSprite(diverName(n), 200, 310, portrait(divers::looks()[size_t(n)]));
    for (int i = 0; i < 3; ++i) frontend::addSvgSprite(arenaName(i), 320, 200, postcard(*arenaLook(i), i));
}

pal::SpriteRef diverPortrait(int n) { return pal::SpriteLibrary::find(diverName(n)); }
pal::SpriteRef arenaPostcard(int i) { return pal::SpriteLibrary::find(arenaName(i)); }

}  // namespace gallery
