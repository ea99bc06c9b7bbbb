#pragma once
// The share sheet: hands a picture, a subject and a text to whatever the player
// shares with, and reports once, on the main thread, what became of it: saved
// in a place the player can find, handed on (the browser's share sheet), given
// up by the player, or failed with a reason. The default serves headless runs
// and tests that installed nothing: it shares nothing, logs what it was given
// and reports the picture as kept where it already is.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/log.h"

namespace pal {

struct ShareContent {
    std::filesystem::path file;  // the picture attached
    std::string subject;
    std::string text;
};

struct ShareResult {
    enum class Outcome {
        Saved,      // the file is kept in `place`
        Handed,     // the system's share sheet took it
        Cancelled,  // the player closed the share sheet: nothing to tell
        Failed,     // nothing was shared; `reason` says why
    };
    Outcome outcome = Outcome::Failed;
    std::string place;   // Saved: the place as the player knows it ("Pictures/Palomerra")
    std::string reason;  // Failed: what went wrong, for the log

    static ShareResult saved(std::string place) { return {Outcome::Saved, std::move(place), {}}; }
    static ShareResult failed(std::string reason) { return {Outcome::Failed, {}, std::move(reason)}; }
};

// Called once per share, on the main thread; it may come before share returns.
using ShareDone = std::function<void(const ShareResult&)>;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const ShareContent& content, ShareDone done) = 0;
};

class LoggedShareSheet : public ShareSheet {
public:
    void share(const ShareContent& content, ShareDone done) override {
        log::info("would share " + content.file.string() + " with the subject \"" + content.subject + "\"");
        if (done) done(ShareResult::saved(content.file.parent_path().filename().string()));
    }
};

}  // namespace pal
