-- JumpLevels.sqlite: the level database packaged with the game.
-- The generator (tools/leveldb) runs this file on an empty database and then
-- fills it from assets/LevelTable.json; the tests build their small fixture
-- databases from it too, so keep it the only place the tables are declared.
--
-- Writers bind every value as text; the INTEGER affinity below turns decimal
-- text into integers, and the readers accept either form.

CREATE TABLE LevelTable (
    ID           INTEGER PRIMARY KEY,  -- the level id; unique, so a second insert of an id fails
    cliff        INTEGER,
    rotationType TEXT,                 -- "f" forward, anything else reverse
    flips        INTEGER,
    control      TEXT,                 -- "A", "B", or anything else (always met)
    points       INTEGER               -- NULL until a level's points are set
);

CREATE TABLE WordsTable (
    ID          INTEGER PRIMARY KEY,   -- the grouping id
    arrangement TEXT                   -- the level ids of the group, comma-separated
);
