#pragma once
// A share-sheet double for tests: it records every share, in order, with the
// bytes the attached file held at that moment (or none when it was missing),
// since the game may overwrite or delete the file right afterwards, and
// reports the result it was given.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/files.h"
#include "platform/services/share_sheet.h"

namespace pal {

class RecordingShareSheet : public ShareSheet {
public:
    struct Shared {
        ShareContent content;
        std::optional<std::string> fileBytes;
    };

    // The record outlives the double, which the service slot owns.
    explicit RecordingShareSheet(std::vector<Shared>& shared, ShareResult result = ShareResult::saved("Pictures"))
        : shared_(shared), result_(std::move(result)) {}

    void share(const ShareContent& content, ShareDone done) override {
        std::string bytes;
        const bool read = files::readAll(content.file, bytes);
        shared_.push_back({content, read ? std::optional<std::string>(std::move(bytes)) : std::nullopt});
        if (done) done(result_);
    }

private:
    std::vector<Shared>& shared_;
    ShareResult result_;
};

}  // namespace pal
