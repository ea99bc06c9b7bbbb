// Builds assets/JumpLevels.sqlite at build time:
//   palomerra_leveldb_gen --schema schema.sql --levels LevelTable.json --out JumpLevels.sqlite [--expect-levels 101]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "leveldb_builder.h"

// Exits with 2 for a bad command line, 1 when the build fails and 0 on success, with error texts
// on stderr.
int main(int argc, char** argv) {
    jumplevels::BuildOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Each option takes a value, so a last argument standing alone is refused before its name
        // is even looked at.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "leveldb: %s needs a value\n", argv[i]);
            return 2;
        }
        // Steps past the value, which is why the unknown-option message looks back to argv[i - 1].
        // When an option is repeated, the later value wins.
        const char* v = argv[++i];
        if (a == "--schema") o.schema = v;
        else if (a == "--levels") o.levels = v;
        else if (a == "--out") o.out = v;
        else if (a == "--expect-levels") o.expectLevels = std::atoi(v);
        else {
            std::fprintf(stderr, "leveldb: unknown option %s\n", argv[i - 1]);
            return 2;
        }
    }
    // The three paths are required; the level count may stay at its default, which accepts any
    // number.
    if (o.schema.empty() || o.levels.empty() || o.out.empty()) {
        std::fprintf(stderr, "usage: %s --schema FILE --levels FILE --out FILE [--expect-levels N]\n", argv[0]);
        return 2;
    }
    jumplevels::BuildResult r = jumplevels::buildLevelDatabase(o);
    if (!r.ok) {
        std::fprintf(stderr, "leveldb: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("leveldb: wrote %d levels and %d groupings to %s\n", r.levels, r.groups, o.out.c_str());
    return 0;
}
