#pragma once
// The look shared by the arena's panels.
#include "platform/draw/color.h"
#include "scenes/arena/ui_kit.h"

namespace arena::style {

inline const pal::Color kFrame = pal::Color::hex(0x17212f, 0.94f);
inline const pal::Color kBadge = pal::Color::hex(0x0b1220, 0.55f);
// The level and coin badges over the sky: solid, so nothing of the sky shows through.
inline const pal::Color kHudBadge = pal::Color::hex(0x1e2a38);
inline const pal::Color kGo = pal::Color::hex(0x2fb35a);
inline const pal::Color kNeutral = pal::Color::hex(0x3b6fd1);
inline const pal::Color kQuiet = pal::Color::hex(0x5c6675);

inline ui::LabelStyle title() { return {72, pal::Color::white(), pal::TextAnchor::MiddleCenter, true}; }
inline ui::LabelStyle line() { return {54, pal::Color::white(), pal::TextAnchor::MiddleLeft, false}; }
inline ui::LabelStyle body() { return {40, pal::Color::hex(0xdfe6f0), pal::TextAnchor::UpperLeft, false}; }
inline ui::LabelStyle caption() { return {50, pal::Color::white(), pal::TextAnchor::MiddleCenter, true}; }

}  // namespace arena::style
