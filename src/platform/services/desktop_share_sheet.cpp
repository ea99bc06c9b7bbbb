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

std::string DesktopShareSheet::place() const {
    return (folder_.parent_path().filename() / folder_.filename()).string();
}

void DesktopShareSheet::share(const ShareContent& content, ShareDone done) {
    const ShareResult result = save(content);
    if (result.outcome == ShareResult::Outcome::Failed) log::warning(result.reason);
    if (done) done(result);
}

ShareResult DesktopShareSheet::save(const ShareContent& content) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(content.file, ec))
        return ShareResult::failed("nothing to share: " + content.file.string() + " is not a file");
    std::filesystem::create_directories(folder_, ec);
    if (ec) return ShareResult::failed("cannot share into " + folder_.string() + ": " + ec.message());
    const std::filesystem::path stem = freeStem(folder_, content.file.filename());
    if (stem.empty()) return ShareResult::failed("cannot share into " + folder_.string() + ": every name is taken");
    const auto picture = std::filesystem::path(stem).concat(content.file.extension().string());
    if (!files::copyAtomically(content.file, picture))
        return ShareResult::failed("cannot copy " + content.file.string() + " into " + folder_.string());
    const std::string note = content.subject + "\n\n" + content.text;
    const auto notePath = std::filesystem::path(stem).concat(".txt");
    if (!files::writeAtomically(notePath, note.data(), note.size()))
        return ShareResult::failed("cannot write " + notePath.string());
    log::info("shared " + picture.string());
    // The player is told where the picture is at once; whether the folder
    // opens is known only when the opener finishes, which may be long after.
    services::urlOpener().openURL(folder_.string(), [folder = folder_.string()](bool opened) {
        if (!opened) log::warning("the share is in " + folder + ", but the folder could not be opened");
    });
    return ShareResult::saved(place());
}

}  // namespace pal
