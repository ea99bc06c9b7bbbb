#pragma once
// The screen: its size in pixels and its safe area (the part not covered by
// notches and rounded corners). Set by the drawing back-end from the window, by
// the --safe-area flag, or by tests. Pixel coordinates have their origin at the
// bottom left, y up.
#include <functional>
#include <optional>

namespace pal {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    // The reference layout that the UI and the game's drag gains are made for.
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // The least height the reference layout is given on a screen wider than it:
    // a wide screen shows the layout at the scale that makes its safe part this
    // tall, so its texts grow past a portrait strip's. As short as the scenes'
    // layouts stay clear at (a notch and a gesture bar leave a 9:16 phone as much).
    static constexpr float kCompactHeight = 1690.0f;

    static int width();
    static int height();
    static void setSize(int width, int height);
    // The safe area; the whole screen unless one was set. A set area is cut to
    // the screen (a window made smaller than it).
    static ScreenRect safeArea();
    // The area as set, uncut; nothing when none was set.
    static std::optional<ScreenRect> requestedSafeArea();
    // Whether `area` has a size and lies inside the screen as it is now.
    static bool insideScreen(ScreenRect area);
    static void setSafeArea(ScreenRect area);
    static void clearSafeArea();
    // Screen pixels per unit of the reference layout on a `width` x `height`
    // screen whose safe area is `safeHeight` pixels high: the layout's width
    // fits the screen's, unless that would leave the safe area fewer than
    // kCompactHeight units high (a wide screen), where that many fit the safe
    // area's height; 0 when a side is 0. A 9:16 screen (with insets of up to 230
    // of its 1920 units) shows exactly the reference layout.
    static float referenceScale(int width, int height, float safeHeight);
    // The same for a screen with no insets.
    static float referenceScale(int width, int height) { return referenceScale(width, height, float(height)); }
    // The same for the screen as it is now.
    static float referenceScale() { return referenceScale(width(), height(), safeArea().height); }
    // Restores the default 1080 x 1920 screen with no safe-area inset.
    static void reset();
};

}  // namespace pal
