#pragma once
// Sharing on the desktop: the picture is copied into a "Palomerra" folder in
// the user's pictures folder, the subject and text are written beside it in a
// text file of the same name, and the folder is opened through the URL opener
// service (xdg-open with an argument vector, never a shell; headless runs keep
// the logging opener and only log it). Earlier shares are never overwritten:
// a name already taken gets a number, "screenshot (2).png". The share reports
// the folder as the player knows it ("Pictures/Palomerra") once both files are
// written, or why it failed: a folder it cannot make, a copy or a note that
// cannot be written. An opener that is missing or fails leaves the files where
// they are and is logged; the report has told the player where to find them.
#include <filesystem>
#include <string>

#include "platform/services/share_sheet.h"

namespace pal {

class DesktopShareSheet : public ShareSheet {
public:
    // `folder` empty: the user's pictures folder + "/Palomerra".
    explicit DesktopShareSheet(std::filesystem::path folder = {});

    void share(const ShareContent& content, ShareDone done) override;
    const std::filesystem::path& folder() const { return folder_; }
    // The folder and its parent's name, as the player finds it.
    std::string place() const;

private:
    ShareResult save(const ShareContent& content);

    std::filesystem::path folder_;
};

}  // namespace pal
