#pragma once
// The user's pictures folder, found as xdg-user-dir finds it: the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by
// default), else ~/Pictures.
#include <filesystem>
#include <optional>
#include <string_view>

namespace pal::user_dirs {

// The folder named by `key` (e.g. "XDG_PICTURES_DIR") in the text of a
// user-dirs.dirs file: "$HOME/..." or an absolute path, in double quotes.
// Nothing when the key is absent or its value is neither.
std::optional<std::filesystem::path> fromUserDirsFile(std::string_view text, std::string_view key,
                                                      const std::filesystem::path& home);

std::filesystem::path picturesFolder();

}  // namespace pal::user_dirs
