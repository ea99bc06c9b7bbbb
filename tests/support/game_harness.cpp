/*
 * Runs a registered game in a private data folder for each test and drives it with injected input.
 * SetUp() builds the runtime that the other helpers work on, and TearDown() destroys it and puts
 * the application paths back. The touch and back helpers inject one event and then run a frame, so
 * the scene has had a chance to react by the time they return.
 */
#include "game_harness.h"

#include <unistd.h>

#include <stdexcept>

#include "Scripts/GlobalValues.h"
#include "game/game.h"
#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/text.h"

void GameHarness::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id and test name keep tests running at once out of each other's folders.
    // Slashes, which parameterised test names contain, were replaced above so that the name stays
    // one folder.
    dataDir_ = std::filesystem::path(::testing::TempDir()) / ("palomerra-game-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dataDir_);
    // Read before the runtime is made, so TearDown() restores the paths as they were before the
    // test.
    savedData_ = pal::app::dataPath();
    savedAssets_ = pal::app::assetsPath();
    pal::Screen::reset();
    GlobalValues::ResetForNewRun();
    runtime_ = std::make_unique<pal::Runtime>(pal::RuntimeOptions{1, dataDir_, {}, false});
    game::registerGame(engine());
}

void GameHarness::TearDown() {
    // The runtime goes first, while its data folder still exists.
    runtime_.reset();
    pal::app::setDataPath(savedData_);
    pal::app::setAssetsPath(savedAssets_);
    std::filesystem::remove_all(dataDir_);
}

void GameHarness::installLevelTable() {
    std::filesystem::copy_file(std::filesystem::path(pal::app::assetsPath()) / "LevelTable.json",
                               dataDir_ / "LevelTable.json", std::filesystem::copy_options::overwrite_existing);
}

void GameHarness::startScene(const std::string& name) {
    ASSERT_TRUE(engine().hasScene(name)) << name;
    engine().loadSceneNow(name);
    frames(1);
}

pal::Object* GameHarness::find(std::string_view path) { return engine().find(path); }

pal::Object& GameHarness::must(std::string_view path) {
    pal::Object* o = find(path);
    // Tests stop at a missing object instead of dereferencing null.
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
}

bool GameHarness::shown(std::string_view path) {
    pal::Object* o = find(path);
    // False for a missing object too, and for an active one under an inactive parent.
    return o && o->activeInHierarchy();
}

std::string GameHarness::text(std::string_view path) {
    pal::Object* o = find(path);
    pal::Text* t = o ? o->getComponent<pal::Text>() : nullptr;
    // A missing object and one without a Text component both fail the test but let it go on with
    // an empty string.
    if (!t) {
        ADD_FAILURE() << "no text at " << path;
        return {};
    }
    return t->text;
}

void GameHarness::press(std::string_view path) {
    auto centre = pal::ui::screenCenter(path);
    ASSERT_TRUE(centre) << "cannot reach " << path;
    touchDown(*centre);
}

void GameHarness::tap(std::string_view path) {
    press(path);
    release();
}

void GameHarness::release() { touchUp(); }

void GameHarness::touchDown(glm::vec2 screen) {
    pal::InputInjector::pointerDown(screen);
    frames(1);
}

void GameHarness::touchMove(glm::vec2 screen) {
    pal::InputInjector::pointerMove(screen);
    frames(1);
}

void GameHarness::touchUp() {
    pal::InputInjector::pointerUp();
    frames(1);
}

void GameHarness::back() {
    pal::InputInjector::pressBack();
    frames(1);
}
