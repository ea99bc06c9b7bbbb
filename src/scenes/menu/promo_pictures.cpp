/*
 * Draws one square SVG picture for each promoted game and registers it as a sprite.
 * registerPromoPictures walks the list of games and asks promoPictureBody for each one's markup,
 * which layers a shaded tile, a motif, a dark band and the initials. The index alone decides the
 * motif and its rotation, so reordering the list changes the pictures and the sprite names with
 * them.
 */
#include "scenes/menu/promo_pictures.h"

#include "shared/settings.h"
#include "scenes/frontend/svg_sprite.h"

namespace menu {

namespace {

// Takes the first character after the start or after a space, as it stands: "Deep Blue" gives
// "DB". Repeated spaces add nothing, and an empty name gives an empty string.
std::string initials(const char* name) {
    std::string out;
    bool start = true;
    for (const char* p = name; *p; ++p) {
        if (start && *p != ' ') out += *p;
        start = *p == ' ';
    }
    return out;
}

// Six motifs in white over the colour; `turn` rotates them so games sharing a
// motif still differ.
std::string motif(int kind, int turn) {
    // Turns about (128, 128), the centre of the 256-unit picture. The leading space keeps the
    // attribute apart from the one before it.
    const std::string rot = " transform='rotate(" + std::to_string(turn) + " 128 128)'";
    switch (kind) {
        case 0:  // waves
            return "<g fill='none' stroke='#fff' stroke-opacity='0.45' stroke-width='12'" + rot +
                   "><path d='M-10 150 Q40 120 90 150 T190 150 T290 150'/><path d='M-10 190 Q40 160 90 190 T190 190 "
                   "T290 190'/></g>";
        case 1:  // sun rays
            return "<g fill='#fff' fill-opacity='0.4'" + rot +
                   "><circle cx='128' cy='96' r='40'/><path d='M128 20 L138 48 L118 48 Z M204 96 L176 106 L176 86 Z "
                   "M52 96 L80 86 L80 106 Z'/></g>";
        case 2:  // stars
            return "<g fill='#fff' fill-opacity='0.45'" + rot +
                   "><path d='M60 50 L68 72 L92 72 L72 86 L80 110 L60 96 L40 110 L48 86 L28 72 L52 72 Z'/>"
                   "<path d='M190 40 L195 54 L210 54 L198 63 L203 78 L190 69 L177 78 L182 63 L170 54 L185 54 Z'/></g>";
        case 3:  // diamonds
            return "<g fill='#fff' fill-opacity='0.35'" + rot +
                   "><path d='M64 40 L96 80 L64 120 L32 80 Z'/><path d='M192 40 L224 80 L192 120 L160 80 Z'/>"
                   "<path d='M128 20 L150 48 L128 76 L106 48 Z'/></g>";
        case 4:  // stripes
            return "<g stroke='#fff' stroke-opacity='0.3' stroke-width='22'" + rot +
                   "><path d='M-40 60 L300 -40'/><path d='M-40 130 L300 30'/><path d='M-40 200 L300 100'/></g>";
        // Reached by kind 5, the last remainder of index % 6.
        default:  // bubbles
            return "<g fill='#fff' fill-opacity='0.35'" + rot +
                   "><circle cx='50' cy='60' r='22'/><circle cx='110' cy='40' r='12'/><circle cx='200' cy='70' "
                   "r='30'/><circle cx='160' cy='120' r='10'/></g>";
    }
}

}  // namespace

std::string promoPictureBody(int index) {
    // The index is used unchecked, so it must lie within the list.
    const auto& game = game::settings::kPromotedGames[size_t(index)];
    // A factor above 1 lightens the game's colour for the top of the gradient; one below 1 darkens
    // it for the bottom.
    const std::string light = frontend::svgColor(game.color, 1.25f), dark = frontend::svgColor(game.color, 0.7f);
    // Gradient and clip path take the index into their ids, for example "g7" and "g7c", so the
    // pictures' definitions stay distinct.
    const std::string id = "g" + std::to_string(index);
    // The element is left open on purpose: it is closed once as the clip shape and once with the
    // gradient fill, which keeps both outlines identical.
    const std::string tile = "<rect x='4' y='4' width='248' height='248' rx='40'";
    // The motif is drawn past the tile's edges and cut to the tile.
    return "<defs><linearGradient id='" + id + "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" + light +
           "'/><stop offset='1' stop-color='" + dark + "'/></linearGradient><clipPath id='" + id + "c'>" + tile +
           "/></clipPath></defs>" + tile + " fill='url(#" + id + ")'/><g clip-path='url(#" + id + "c)'>" +
           motif(index % 6, (index / 6) * 35) + "</g>" +
           "<rect x='28' y='170' width='200' height='62' rx='20' fill='#000' fill-opacity='0.25'/>"
           "<text x='128' y='216' font-size='44' font-family='sans-serif' font-weight='bold' text-anchor='middle' "
           "fill='#fff'>" + initials(game.name) + "</text>";
}

void registerPromoPictures() {
    // The sprite name carries the same index as the game's place in the list, so picture 3 is
    // "Promos/3Ad".
    for (int i = 0; i < int(game::settings::kPromotedGames.size()); ++i)
        frontend::addSvgSprite("Promos/" + std::to_string(i) + "Ad", 256, 256, promoPictureBody(i));
}

}  // namespace menu
