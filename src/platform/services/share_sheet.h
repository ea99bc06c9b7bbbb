#pragma once
// The share sheet: hands a picture, a subject and a text to whatever the player
// shares with. Whether they shared or cancelled is never reported back. The
// default serves headless runs and tests that installed nothing: it shares
// nothing and logs what it was given.
#include <filesystem>
#include <string>

#include "platform/core/log.h"

namespace pal {

struct ShareContent {
    std::filesystem::path file;  // the picture attached
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const ShareContent& content) = 0;
};

class LoggedShareSheet : public ShareSheet {
public:
    void share(const ShareContent& content) override {
        log::info("would share " + content.file.string() + " with the subject \"" + content.subject + "\"");
    }
};

}  // namespace pal
