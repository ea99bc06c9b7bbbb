#pragma once
// One level's row of the level database, as SqliteManager reads it. A plain
// value: copied, never shared. The row's rotationType is not part of it.
#include <string>

class dbData {
public:
    int Cliff() const { return _cliff; }
    void Cliff(int v) { _cliff = v; }

    // Empty when the row has no control text (NULL).
    const std::string& Control() const { return _control; }
    void Control(std::string v) { _control = std::move(v); }

    int Flips() const { return _flips; }
    void Flips(int v) { _flips = v; }

    int Points() const { return _poits; }
    void Points(int v) { _poits = v; }

    bool operator==(const dbData&) const = default;

private:
    int _cliff = 0;
    std::string _control;
    int _flips = 0;
    int _poits = 0;
};
