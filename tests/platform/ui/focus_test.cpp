// The keys' focus: the controls of the topmost panel a player could tap, in
// reading order; Tab walks them and wraps, the arrows go to the nearest one
// that way and stop at the edge, Enter presses as a tap does, the ring shows
// while the keys were used last.
#include "platform/input/input_system.h"
#include "platform/render/focus_ring.h"
#include "platform/ui/focus.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_order.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

using namespace pal;
using namespace uitest;

namespace {

// Each test starts from a fresh scene with one panel of four buttons. Scene changes are made
// directly on the objects, and the checks read the result either from the panel's order or from
// the focus the UI keeps.
struct UiFocus : UiTest {
    Object* panel = nullptr;
    Object* cover = nullptr;
    // Indexes follow the build order, not the screen: 0 is BottomRight, 1 TopLeft, 2 BottomLeft, 3
    // TopRight. The tests pick controls by these numbers, so adding or moving a button here
    // changes what they act on.
    std::vector<Button*> grid;  // 2 x 2, built in scrambled order

    void SetUp() override {
        load([&] {
            Object& c = canvas();
            panel = &element(c, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false).object();
            // Built out of reading order; the row's centres differ a little.
            grid.push_back(&button(*panel, "BottomRight", {200, -200}, {200, 100}, events));
            grid.push_back(&button(*panel, "TopLeft", {-200, 210}, {200, 100}, events));
            grid.push_back(&button(*panel, "BottomLeft", {-200, -200}, {200, 100}, events));
            grid.push_back(&button(*panel, "TopRight", {200, 190}, {200, 100}, events));
            // The main action is the last control in reading order, so starting on it can be told
            // apart from starting on the first.
            panel->addComponent<FocusGroup>().mainActions = {&grid[0]->object()};
            // A picture over the top-right control, on no panel.
            cover = &element(c, "Cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 190}, {300, 200}}).object();
            // Off at the start, so that TopRight can be reached unless a test turns the cover on.
            cover->setActive(false);
        });
        frame();
    }
    // Asks for the panel anew on each call, so a test may change the scene and check the order
    // without running a frame in between.
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Object* o : ui::focusPanel(engine).order) names.push_back(o->name());
        return names;
    }
    // Reads the focus held by the UI system, which can differ from what start() would give now.
    std::string focused() {
        const Object* f = engine.findService<UiSystem>()->focus().focused();
        return f ? f->name() : "none";
    }
    // Press and release are both queued before the two frames run, so a whole press, click
    // included, is over on return.
    void key(Key k) {
        InputInjector::keyDown(k);
        InputInjector::keyUp(k);
        frame(2);
    }
};

using Names = std::vector<std::string>;

TEST_F(UiFocus, ReadingOrderOfTheControlsAPlayerCouldTap) {
    EXPECT_EQ(order(), (Names{"TopLeft", "TopRight", "BottomLeft", "BottomRight"}));
    EXPECT_EQ(ui::focusPanel(engine).start(), &grid[0]->object()) << "the main action";

    cover->setActive(true);
    EXPECT_EQ(order(), (Names{"TopLeft", "BottomLeft", "BottomRight"})) << "covered";
    cover->setActive(false);
    // TopLeft and BottomLeft drop out, each for a different reason, which leaves 3 and 0.
    grid[1]->interactable = false;
    grid[2]->object().setLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(order(), (Names{"TopRight", "BottomRight"})) << "not responsive, scaled to nothing";
    grid[0]->object().setLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(ui::focusPanel(engine).start(), nullptr) << "the main action still to grow in: nowhere yet";
    // A shrunk main action is waited for, but an inactive one no longer counts, so the start falls
    // to the first control left. TopLeft and BottomLeft are still out, hence TopRight.
    grid[0]->object().setActive(false);
    EXPECT_EQ(ui::focusPanel(engine).start()->name(), "TopRight") << "no main action: the first";
    panel->getComponent<FocusGroup>()->setEnabled(false);
    EXPECT_EQ(ui::focusPanel(engine).group, nullptr) << "controls on no panel are not reached";
}

TEST_F(UiFocus, TabWrapsTheArrowsGoThatWayAndEnterPressesAsATapWould) {
    EXPECT_EQ(focused(), "none") << "nothing is worked out before a key";
    key(Key::Tab);
    EXPECT_EQ(focused(), "TopLeft") << "from the main action, the last, on to the first";
    key(Key::Right);
    EXPECT_EQ(focused(), "TopRight");
    key(Key::Down);
    EXPECT_EQ(focused(), "BottomRight") << "below, not on in reading order";
    key(Key::Right);
    EXPECT_EQ(focused(), "BottomRight") << "nothing further right: the arrows do not wrap";
    key(Key::BackTab);
    EXPECT_EQ(focused(), "BottomLeft");
    key(Key::Up);
    EXPECT_EQ(focused(), "TopLeft");
    key(Key::BackTab);
    EXPECT_EQ(focused(), "BottomRight") << "Shift+Tab wraps backwards";
    // The list is shared by all the buttons; emptying it makes the next check cover this Enter
    // alone.
    events.clear();
    key(Key::Enter);
    EXPECT_EQ(events, (Names{"BottomRight.down", "BottomRight.up", "BottomRight.click"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &grid[0]->object());
}

TEST_F(UiFocus, AKeyBeforeTheMainActionHasGrownInPressesNothingElse) {
    grid[0]->object().setLocalScale(glm::vec3(0.0f));
    frame();
    key(Key::Enter);
    EXPECT_TRUE(events.empty()) << "no other control takes the press";
    EXPECT_EQ(focused(), "none");
    grid[0]->object().setLocalScale(glm::vec3(1.0f));
    frame();
    key(Key::Enter);
    EXPECT_EQ(events, (Names{"BottomRight.down", "BottomRight.up", "BottomRight.click"})) << "grown in, it has the focus";

    // Takes the focus back to nowhere: the frame between hiding and showing lets the UI notice
    // that the panel went away.
    grid[0]->object().setLocalScale(glm::vec3(0.0f));
    panel->setActive(false);
    frame();
    panel->setActive(true);  // the panel comes up again, its main action shrunk
    frame();
    // With BottomRight shrunk the order is TopLeft, TopRight, BottomLeft, so the last is
    // BottomLeft and the next Tab wraps to TopLeft.
    key(Key::BackTab);
    EXPECT_EQ(focused(), "BottomLeft") << "from nowhere, back goes to the last";
    key(Key::Tab);
    EXPECT_EQ(focused(), "TopLeft") << "wraps past the shrunk main action";
}

TEST_F(UiFocus, TheRingShowsAfterAKeyAndAMouseMoveHidesIt) {
    EXPECT_FALSE(focusRing(engine)) << "a game starts for the mouse";
    // Moves from the main action, BottomRight, up to TopRight.
    key(Key::Up);
    EXPECT_TRUE(focusRing(engine));
    moveTo(at(500, 900));
    EXPECT_FALSE(focusRing(engine));
    EXPECT_EQ(focused(), "TopRight") << "the focus stays where it was";
    // A pad button brings the ring back as a key does, and moves on from the kept focus, TopRight.
    InputInjector::padDown(PadButton::DpadLeft);
    frame();
    EXPECT_TRUE(focusRing(engine));
    EXPECT_EQ(focused(), "TopLeft");
}

TEST_F(UiFocus, AHiddenRingStillPressesTheMainActionAndAPanelOnTopTakesTheFocus) {
    key(Key::Enter);
    EXPECT_EQ(events, (Names{"BottomRight.down", "BottomRight.up", "BottomRight.click"}));
    key(Key::Tab);
    EXPECT_EQ(focused(), "TopLeft");

    // A pop-up over the panel: its shade covers everything below.
    Object& popup = element(*engine.find("Canvas"), "Popup", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).object();
    // Built before Yes but placed to its right, so build order and reading order differ here too.
    Button& no = button(popup, "No", {100, 0}, {150, 100}, events);
    button(popup, "Yes", {-100, 0}, {150, 100}, events);
    popup.addComponent<FocusGroup>().mainActions = {&no.object()};
    frame();
    EXPECT_EQ(order(), (Names{"Yes", "No"}));
    EXPECT_EQ(focused(), "No") << "a new panel on top starts on its main action";
    key(Key::Left);
    EXPECT_EQ(focused(), "Yes");

    // The focus was on TopLeft before the pop-up came; that place is not remembered.
    popup.setActive(false);
    frame();
    EXPECT_EQ(focused(), "BottomRight") << "back on the panel below, at its main action";
}

}  // namespace
