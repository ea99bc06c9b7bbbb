/*
 * Runs the game harness with pictures drawn headless, sizes the screen to a window's drawing area,
 * and picks single nodes out of a fresh JSON dump of the scene.
 */
#include "screen/painted_game.h"

#include "platform/app/screen.h"
#include "platform/automation/scene_dump.h"
#include "platform/render/letterbox.h"
#include "platform/backend/sdl/desktop.h"
#include "platform/store/key_value_store.h"

using nlohmann::json;

namespace {
// Searches depth first, a node before its children. The result points into the given tree, so
// dumped() copies it before its dump goes away.
const json* findPath(const json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (const json* found = findPath(child, path)) return found;
    return nullptr;
}
}  // namespace

void PaintedGame::SetUp() {
    GameHarness::SetUp();
    installLevelTable();
    pal::sdl::installHeadlessPictures(engine());
}

void PaintedGame::TearDown() {
    pal::Screen::reset();
    GameHarness::TearDown();
}

void PaintedGame::useWindow(int width, int height) {
    // The bars are left out: a 3840 x 1080 window gives a screen 2520 wide.
    const pal::Letterbox area = pal::Letterbox::fit(width, height);
    pal::Screen::setSize(area.width, area.height);
}

json PaintedGame::dumped(const std::string& path) {
    const json dump = pal::automation::dumpState(engine(), pal::KeyValueStore::current());
    for (const json& root : dump["objects"])
        if (const json* found = findPath(root, path)) return *found;
    return nullptr;
}
