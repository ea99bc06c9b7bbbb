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
    // screen, width and height weighing equally; 0 when a side is 0.
    static float referenceScale(int width, int height);
    // The same for the screen as it is now.
    static float referenceScale() { return referenceScale(width(), height()); }
    // Restores the default 1080 x 1920 screen with no safe-area inset.
    static void reset();
};

}  // namespace pal
