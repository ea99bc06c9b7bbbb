#pragma once
// The UI of a frame as drawing back-ends take it: images become meshes, texts
// become runs that a back-end with fonts lays out. Everything is in pal::Screen
// pixels, in the UI's drawing order, each piece with the clip of its masks.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/mesh.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace pal {

class Engine;

struct TextRun {
    std::string text;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color;
    float pixelSize = 14;  // the font's size on the screen
    // The element's rectangle on the screen: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> corners{};
};

// A text as the fonts set it, in screen pixels: the block it is set as (every
// line, each as tall as the font's line), and within it, from the block's
// top-left corner, the rectangle its glyphs' ink covers.
struct TextMeasure {
    glm::vec2 block{0.0f};
    glm::vec2 inkOffset{0.0f};
    glm::vec2 inkSize{0.0f};
    int missingGlyphs = 0;  // characters no face draws, set as a missing-glyph box
};

struct UiPiece {
    Mesh mesh;                    // empty for a text
    std::optional<TextRun> text;  // set for a text
    std::optional<Rect> clip;     // screen pixels; nothing outside is drawn
    // The DrawCache over it (draw_cache.h), 0 for none: consecutive pieces of
    // one cache a back-end may keep as one picture while they stay the same.
    std::uintptr_t cache = 0;
};

// A held button looks pressed: it and everything on it shrink a little about
// its centre, and its images darken.
inline constexpr float kPressedScale = 0.95f;
inline constexpr float kPressedShade = 0.8f;

// The UI the screen shows: its root canvases and the keys' focus ring.
std::vector<UiPiece> uiPieces(Engine& engine, RoundShapes round);
// The UI of a picture of the world alone: the world-space canvases (markers
// in the world), then the captions (CanvasUse::WorldPictures) over them.
std::vector<UiPiece> worldPictureUiPieces(Engine& engine, RoundShapes round);

// The run a shown text is drawn as; nothing for a text that draws nothing
// (empty, transparent, hidden, off any canvas).
std::optional<TextRun> textRunOf(const Text& text);
// Where a set block of `size` screen pixels lands in the run's rectangle,
// placed by its alignment: bottom-left, top-left, top-right, bottom-right.
std::array<glm::vec2, 4> textBlockCorners(const TextRun& run, glm::vec2 size);
// Where the ink of a measured run lands on the screen, in the same order.
std::array<glm::vec2, 4> textInkCorners(const TextRun& run, const TextMeasure& measure);

}  // namespace pal
