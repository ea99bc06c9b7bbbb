#pragma once
// The level database's access class: writes level rows, sets a level's
// points, reads one level's record and a grouping text. It keeps no state:
// every call installs and opens "JumpLevels.sqlite" afresh, runs one
// statement and closes it again.
//
// Writes never fail towards the caller: an error ends in a warning log line.
// Reads throw SqliteError, also when the database could not be installed.
// NULL columns read as 0 (cliff, flips, points) and as no text (control,
// arrangement), without an error: a row written by SetSqliteString has no
// points until SetPoints sets them.
#include <string>

#include "Scripts/Sound/SqliteScripts/dbData.h"

class SqliteManager {
public:
    static constexpr const char* kDatabaseName = "JumpLevels.sqlite";

    // Inserts a LevelTable row (points unset); every value bound as text.
    void SetSqliteString(int id, int cliff, std::string rotationType, int flips, std::string control);
    // Sets points on the LevelTable rows of `level`; both bound as text.
    void SetPoints(int points, int level);

    // The record of level `ID`; the zero record when there is no such row,
    // the last row's values when there are several.
    dbData GetLevelData(int ID);
    // The arrangement text of WordsTable row `ID`; "" when there is none.
    std::string GetGroupingString(int ID);
};
