#include "platform/services/desktop_share_sheet.h"

#include <system_error>

#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/services/services.h"
#include "platform/services/user_dirs.h"

namespace pal {
namespace {
// Enough for years of sharing; past it we give up rather than loop forever.
constexpr int kMaxNumber = 10000;

// The first stem under which neither the picture nor its text file exists yet.
std::filesystem::path freeStem(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    std::error_code ec;
    for (int n = 1; n <= kMaxNumber; ++n) {
        const std::filesystem::path candidate = folder / (n == 1 ? stem : stem + " (" + std::to_string(n) + ")");
        const auto picture = std::filesystem::path(candidate).concat(file.extension().string());
        const auto note = std::filesystem::path(candidate).concat(".txt");
        if (!std::filesystem::exists(picture, ec) && !std::filesystem::exists(note, ec)) return candidate;
    }
    return {};
}
}  // namespace

DesktopShareSheet::DesktopShareSheet(std::filesystem::path folder) {
    if (folder.empty()) folder = user_dirs::picturesFolder() / app::kProductName;
    // The opener takes the folder as an argument; an absolute path cannot be
    // mistaken for one of its options.
    std::error_code ec;
    folder_ = std::filesystem::absolute(folder, ec);
    if (ec) folder_ = folder;
}

void DesktopShareSheet::share(const ShareContent& content) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(content.file, ec)) {
        log::warning("nothing to share: " + content.file.string() + " is not a file");
        return;
    }
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log::warning("cannot share into " + folder_.string() + ": " + ec.message());
        return;
    }
    const std::filesystem::path stem = freeStem(folder_, content.file.filename());
    if (stem.empty()) {
        log::warning("cannot share into " + folder_.string() + ": every name is taken");
        return;
    }
    const auto picture = std::filesystem::path(stem).concat(content.file.extension().string());
    if (!files::copyAtomically(content.file, picture)) return;
    const std::string note = content.subject + "\n\n" + content.text;
    if (!files::writeAtomically(std::filesystem::path(stem).concat(".txt"), note.data(), note.size())) return;
    log::info("shared " + picture.string());
    services::urlOpener().openURL(folder_.string());
}

}  // namespace pal
