#pragma once
// The root of a UI tree. An overlay canvas lays its elements out on a 1080 x
// 1920 reference canvas and scales it to the screen by Screen::referenceScale:
// the reference width fits a portrait screen's width (a 9:16 screen shows the
// reference exactly, a taller one a taller canvas); on a wider screen the
// canvas over the safe area is at least 1690 units tall (Screen::kCompactHeight)
// and 1080 wide, a portrait column centred on the screen. It measures screen / scale canvas
// units, at most 1080 wide. Its root object sits at the centre of its part of
// the screen with that scale, so the world positions of overlay UI objects are
// screen pixels. Its anchors are fractions of the screen (all of it by
// default); narrowed, the canvas covers that part only (at most the column's
// width, centred in it), with the same scale: a safe-area panel on the canvas
// keeps the whole UI inside the safe area.
//
// A world-space canvas is placed by its object's transform, in world units,
// `unitsPerPixel` world units per canvas unit; markers in the world use it.
//
// Only a root canvas (one with no canvas above it) is fitted and drawn as a
// whole; a canvas inside another one is part of it, and turning its component
// off hides what is under it.
//
// A root canvas used for WorldPictures is a caption: it is drawn only into the
// pictures of the world alone (Rendering::requestWorldPicture), over the
// world, and never on the screen; it takes no touches and no keys' focus.
#include "platform/app/screen.h"
#include "platform/core/component.h"

namespace pal {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasUse { Screen, WorldPictures };

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = Screen::kReferenceWidth;
    static constexpr float kReferenceHeight = Screen::kReferenceHeight;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Root canvases draw in ascending order (later on top); overlay above world-space.
    int sortingOrder = 0;
    float unitsPerPixel = 0.01f;
    CanvasUse use = CanvasUse::Screen;

    // Screen pixels (overlay) or world units (world-space) per canvas unit, as last fitted.
    float scaleFactor() const { return scale_; }
    // Canvas units between a root overlay canvas's column and each side of its
    // part of the screen, as last fitted: 0 unless the screen is wider than the column.
    float roomBeside() const { return roomBeside_; }
    bool isRootCanvas() const;

    void Awake() override;
    // Brings a root canvas in line with the screen (overlay) or with its world
    // scale. A screen with a zero side (a minimised window) keeps the last fit.
    void fit();

private:
    float scale_ = 1.0f;
    float roomBeside_ = 0.0f;
    float appliedUnitsPerPixel_ = 0.0f;
};

}  // namespace pal
