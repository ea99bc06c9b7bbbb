#pragma once
// Reads the installed level table when its component is created and answers the
// record questions of the current level. Every accessor looks the record up
// afresh; nothing is cached.
#include <string>

#include "platform/core/component.h"
#include "platform/json/json.h"

class JSONReader : public pal::Component {
public:
    std::string jsonString;
    pal::json::Value jSONData;
    int level = 0;

    void Awake() override;

    std::string LevelID() const { return member("ID"); }
    std::string RotationType() const { return member("rotationType"); }
    std::string Flips() const { return member("flips"); }
    std::string Control() const { return member("control"); }
    std::string Cliff() const { return member("cliff"); }

    // Empty when the current record could be read, from the installed table or,
    // when that is damaged, from the packaged one; otherwise what is wrong with
    // the table (no file path). A level scene shows it instead of starting play.
    const std::string& levelDataError() const { return levelDataError_; }

private:
    std::string member(const char* name) const;
    bool readTable(const std::string& text, std::string& problem);
    std::string checkRecord() const;

    std::string levelDataError_;
};
