/*
 * Looks up keys and gamepad buttons by name and lists the accepted names as text. Two constant
 * tables pair names with values; a shared template searches either table, another joins its names,
 * and the public functions only choose the table. Since lookup and listing read the same table, a
 * name added there is both accepted and listed.
 */
#include "platform/input/keys.h"

#include <array>
#include <utility>

namespace pal {
namespace {
// Two names may share a value: "back" and "escape" both give Key::Back. The count must match the
// rows, because a spare slot would be an empty name paired with Key::Space, the zero value.
constexpr std::array<std::pair<std::string_view, Key>, 10> kKeys{{{"space", Key::Space},
                                                                 {"enter", Key::Enter},
                                                                 {"tab", Key::Tab},
                                                                 {"shift+tab", Key::BackTab},
                                                                 {"left", Key::Left},
                                                                 {"right", Key::Right},
                                                                 {"up", Key::Up},
                                                                 {"down", Key::Down},
                                                                 {"back", Key::Back},
                                                                 {"escape", Key::Back}}};
constexpr std::array<std::pair<std::string_view, PadButton>, 9> kPadButtons{{{"south", PadButton::South},
                                                                            {"east", PadButton::East},
                                                                            {"west", PadButton::West},
                                                                            {"north", PadButton::North},
                                                                            {"start", PadButton::Start},
                                                                            {"dpad-up", PadButton::DpadUp},
                                                                            {"dpad-down", PadButton::DpadDown},
                                                                            {"dpad-left", PadButton::DpadLeft},
                                                                            {"dpad-right", PadButton::DpadRight}}};

template <class Table>
auto named(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::second_type> {
    // The match is exact, case included: "space" is found, "Space" gives nothing.
    for (const auto& [n, value] : table)
        if (n == name) return value;
    return std::nullopt;
}

template <class Table>
std::string names(const Table& table) {
    std::string out;
    // Only the first name finds out empty, so separators fall between names, in table order:
    // "south, east, west".
    for (const auto& entry : table) out += (out.empty() ? "" : ", ") + std::string(entry.first);
    return out;
}
}  // namespace

std::optional<Key> keyNamed(std::string_view name) { return named(kKeys, name); }
std::optional<PadButton> padButtonNamed(std::string_view name) { return named(kPadButtons, name); }
std::string keyNames() { return names(kKeys); }
std::string padButtonNames() { return names(kPadButtons); }

}  // namespace pal
