#include "Scripts/MoveJSON.h"

#include <filesystem>

#include "Scripts/LevelVersion.h"
#include "shared/StoreKeys.h"
#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/app/web_request.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

void MoveJSON::Start() {
    version = ParseAppVersion(pal::app::version());
    // The outer gate alone decides: a deleted copy comes back only with a new version.
    if (pal::Prefs::GetFloat(keys::IsJSONLoaded, 0) < version) {
        moveJSONData("LevelTable.json");
        pal::Prefs::SetFloat(keys::IsJSONLoaded, version);
    }
}

void MoveJSON::moveJSONData(const std::string& database) {
    const std::filesystem::path destination = pal::app::dataPath() / database;
    const std::string source = pal::app::joinAsset(pal::app::assetsPath(), database);
    std::error_code ec;
    if (std::filesystem::exists(destination, ec) && !(pal::Prefs::GetFloat(keys::FirstUpdate, 0) < version)) return;

    if (source.find("://") != std::string::npos) {
        // The request completes on this thread before get() returns.
        pal::WebRequest request = pal::WebRequest::get(source);
        if (request.error().empty())
            pal::files::writeAtomically(destination, request.data());
        else
            pal::log::warning("cannot read packaged " + database + ": " + request.error());
    } else if (std::filesystem::exists(source, ec)) {
        pal::files::copyAtomically(source, destination);
    } else {
        pal::log::warning("packaged " + database + " is missing at " + source);
    }
    // Recorded even when the copy failed: no retry until the version rises.
    pal::Prefs::SetFloat(keys::FirstUpdate, version);
}
