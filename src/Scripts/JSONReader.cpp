#include "Scripts/JSONReader.h"

#include <filesystem>

#include "Scripts/StoreKeys.h"
#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/app/web_request.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace {
constexpr const char* kTable = "LevelTable.json";

bool isDecimalInteger(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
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
    if (level > 100) {
        level = 0;
        pal::Prefs::SetInt(keys::Level, 0);
    } else if (level < 0) {
        pal::log::warning("stored level " + std::to_string(level) + " is negative; starting again from the first");
        level = 0;
        pal::Prefs::SetInt(keys::Level, 0);
    }

    const std::string installed = (pal::app::dataPath() / kTable).string();
    std::string text, problem;
    if (readTableFile(installed, text, problem) && readTable(text, problem)) {
        if (std::string bad = checkRecord(); !bad.empty()) {
            levelDataError_ = installed + ": " + bad;
            pal::log::error("level data " + levelDataError_);
        }
        return;
    }
    // A broken installed copy must not stop play: fall back to the packaged one.
    pal::log::warning("installed " + installed + " " + problem + "; reading the packaged copy");
    std::string where;
    text.clear();
    problem.clear();
    if (readPackaged(text, where, problem) && readTable(text, problem)) problem = checkRecord();
    if (!problem.empty()) {
        levelDataError_ = where + ": " + problem;
        pal::log::error("level data " + levelDataError_);
    }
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
    jsonString = text;
    jSONData = std::move(*parsed);
    return true;
}

std::string JSONReader::checkRecord() const {
    const auto* record = pal::json::at(jSONData, size_t(level) + 1);
    if (!record || !record->is_object())
        return "has no level record at position " + std::to_string(level + 1);
    for (const char* name : {"ID", "flips"}) {
        const auto* v = pal::json::at(*record, name);
        auto text = v ? pal::json::asText(*v) : std::nullopt;
        if (!text || !isDecimalInteger(*text))
            return std::string("record ") + std::to_string(level + 1) + " has no integer \"" + name + "\"";
    }
    return {};
}

std::string JSONReader::member(const char* name) const {
    const auto* record = pal::json::at(jSONData, size_t(level) + 1);
    const auto* v = record ? pal::json::at(*record, name) : nullptr;
    auto text = v ? pal::json::asText(*v) : std::nullopt;
    return text.value_or(std::string());
}
