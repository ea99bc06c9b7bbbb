// The asset cooker: palomerra_cook --assets FOLDER
// Writes FOLDER/cooked/: the synthesised clips and the vector sprites as
// pictures. The build runs it whenever the game's code changes.
#include <cstdio>
#include <cstring>

#include "asset_cooker.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--assets") != 0) {
        std::fprintf(stderr, "usage: %s --assets FOLDER\n", argv[0]);
        return 2;
    }
    cook::registerGameSprites();
    const bool sounds = cook::cookSounds(argv[2]);
    const bool sprites = cook::cookSprites(argv[2]);  // last: the build watches the sprite index
    return sprites && sounds ? 0 : 1;
}
