/*
 * Loads the level table and gives the game the record of the stored level. Awake first brings the
 * level number into range, then tries the installed table and, if that cannot be read, parsed or
 * used for this level, the packaged one. Each step reports through a problem text, where empty
 * means success. If both copies fail, levelDataError_ is set and the level must not be played;
 * otherwise member looks up single values in the parsed table, so Awake has to run before it.
 */
#include "Scripts/JSONReader.h"

#include <filesystem>
#include <string_view>

#include "shared/StoreKeys.h"
#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/app/web_request.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace {
constexpr const char* kTable = "LevelTable.json";

bool isDecimalInteger(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // A sign alone, like an empty text, is no number.
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool readTableFile(const std::string& path, std::string& text, std::string& problem) {
    std::string why;
    if (pal::files::readAll(path, text, &why, pal::files::kSmallFileLimit)) return true;
    problem = "cannot be read (" + why + ")";
    return false;
}

bool readPackaged(std::string& text, std::string& where, std::string& problem) {
    where = pal::app::joinAsset(pal::app::assetsPath(), kTable);
    // On some platforms the packaged assets lie behind a URL, not a file path, and must be fetched
    // by a request.
    if (where.find("://") != std::string::npos) {
        pal::WebRequest request = pal::WebRequest::get(where);
        if (!request.error().empty()) {
            problem = "cannot be read (" + request.error() + ")";
            return false;
        }
        text.assign(request.data().begin(), request.data().end());
        return true;
    }
    return readTableFile(where, text, problem);
}
}  // namespace

void JSONReader::Awake() {
    level = pal::Prefs::GetInt(keys::Level, 0);
    // Levels run from 0 to 100; 101 starts again at 0, and the store is corrected as well so that
    // other readers of the key agree.
    if (level > 100) {
        level = 0;
        pal::Prefs::SetInt(keys::Level, 0);
    } else if (level < 0) {
        pal::log::warning("stored level " + std::to_string(level) + " is negative; starting again from the first");
        level = 0;
        pal::Prefs::SetInt(keys::Level, 0);
    }

    const std::filesystem::path installed = pal::app::dataPath() / kTable;
    std::string text, problem;
    // checkRecord needs the parsed table, so it runs only when both steps before it succeed. Those
    // steps fill in problem themselves when they fail.
    if (readTableFile(installed.string(), text, problem) && readTable(text, problem)) problem = checkRecord();
    if (problem.empty()) return;

    // A damaged installed copy must neither stop play nor stay damaged: play
    // from the packaged table and put it in the installed copy's place.
    pal::log::warning("installed " + installed.string() + " " + problem + "; reading the packaged copy");
    std::string where;
    text.clear();
    // A leftover problem from the installed copy would make a good packaged one look bad.
    problem.clear();
    if (readPackaged(text, where, problem) && readTable(text, problem)) problem = checkRecord();
    if (!problem.empty()) {
        // The player is told what is wrong with the level, never where the file lies.
        levelDataError_ = "the level table " + problem;
        pal::log::error("level data: packaged " + where + " " + problem);
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(installed, ec)) return;  // a missing copy comes back with the next install
    // At this point text holds the packaged table, which has just passed every check.
    if (pal::files::writeAtomically(installed, text.data(), text.size()))
        pal::log::warning("replaced the damaged " + installed.string() + " with the packaged copy");
    else
        pal::log::warning("cannot replace the damaged " + installed.string() + "; the packaged copy is played");
}

bool JSONReader::readTable(const std::string& text, std::string& problem) {
    std::string error;
    auto parsed = pal::json::parse(text, &error);
    if (!parsed) {
        problem = "is not valid JSON (" + error + ")";
        return false;
    }
    if (!parsed->is_array()) {
        problem = "is not a JSON array of level records";
        return false;
    }
    // Stored only after both checks, so a text that fails to parse leaves the earlier data in
    // place.
    jsonString = text;
    jSONData = std::move(*parsed);
    return true;
}

std::string JSONReader::checkRecord() const {
    // Level 0 uses the element at index 1, so the table needs one element ahead of the first
    // level, and level 100 needs index 101. member must use the same offset.
    const size_t position = size_t(level) + 1;
    const auto* record = pal::json::at(jSONData, position);
    if (!record || !record->is_object()) return "has no level record at position " + std::to_string(position);
    for (const char* name : {"ID", "flips"}) {
        const auto* v = pal::json::at(*record, name);
        auto text = v ? pal::json::asText(*v) : std::nullopt;
        if (!text || !isDecimalInteger(*text))
            return std::string("has no integer \"") + name + "\" in record " + std::to_string(position);
        // The ID may be negative, the flips may not; even "-0" is refused, as only the sign is
        // looked at.
        if (std::string_view(name) == "flips" && text->front() == '-')
            return "has a negative \"flips\" in record " + std::to_string(position);
    }
    return {};
}

// A missing record, a missing name and a value with no text form all give an empty string, so
// callers cannot tell them apart.
std::string JSONReader::member(const char* name) const {
    const auto* record = pal::json::at(jSONData, size_t(level) + 1);
    const auto* v = record ? pal::json::at(*record, name) : nullptr;
    auto text = v ? pal::json::asText(*v) : std::nullopt;
    return text.value_or(std::string());
}
