#pragma once
// Sharing on the desktop: the picture is copied into a "Palomerra" folder in
// the user's pictures folder, the subject and text are written beside it in a
// text file of the same name, and the folder is opened through the URL opener
// service (xdg-open with an argument vector, never a shell; headless runs keep
// the logging opener and only log it). Earlier shares are never overwritten:
// a name already taken gets a number, "screenshot (2).png".
#include <filesystem>

#include "platform/services/share_sheet.h"

namespace pal {

class DesktopShareSheet : public ShareSheet {
public:
    // `folder` empty: the user's pictures folder + "/Palomerra".
    explicit DesktopShareSheet(std::filesystem::path folder = {});

    void share(const ShareContent& content) override;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace pal
