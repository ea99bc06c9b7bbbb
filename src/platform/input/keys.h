#pragma once
// The keys and gamepad buttons the game can be played with, as the engine
// knows them: a back-end maps its own key codes and controller buttons onto
// these, so nothing above it depends on a windowing library. Gamepad buttons
// follow the usual layout by position: South is the lower face button
// ("A" on most pads), East the right one.
#include <optional>
#include <string>
#include <string_view>

namespace pal {

// Back is Escape or Backspace; BackTab is Shift+Tab.
enum class Key { Space, Enter, Tab, BackTab, Left, Right, Up, Down, Back };
inline constexpr int kKeyCount = int(Key::Back) + 1;

enum class PadButton { South, East, West, North, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
inline constexpr int kPadButtonCount = int(PadButton::DpadRight) + 1;

// What the player touched last: the game names its controls after it.
enum class InputDevice { None, Pointer, Keyboard, Gamepad };

// Names as scripts write them ("space", "shift+tab"; "south", "dpad-left").
std::optional<Key> keyNamed(std::string_view name);
std::optional<PadButton> padButtonNamed(std::string_view name);
// Every name, for messages: "space, enter, ...".
std::string keyNames();
std::string padButtonNames();

}  // namespace pal
