/*
 * Measures the carousel when it is enabled, then moves and scales it each frame. OnEnable settles
 * cell size and spacing, lists the elements and derives one snap position per element; the later
 * steps read these in that order. Update works out the current element from the content's
 * position, starts a glide when the content is slow and not held, and then scales, glides and
 * drives the indicators. Button presses only set a target and the glide flag, which the next
 * Update acts on. The current index, the glide target and the glide flag are shared by both paths.
 */
#include "Scripts/ScrollRect/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Gallery.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/MyGlobalValues.h"
#include "shared/StoreKeys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace {
// Compared with a squared length, so a vector shorter than about 1e-5 counts as unset.
constexpr float kTiny = 1e-10f;
// Below this speed along the scroll axis (canvas units per second) a released carousel snaps.
constexpr float kSnapSpeed = 100.0f;
bool isZero(glm::vec2 v) { return glm::dot(v, v) < kTiny; }
}  // namespace

// ---------------------------------------------------------------- set-up

void ScrollRectSnapController::OnEnable() {
    // A press or glide cut short by a disable must not carry over: a stale buttonPressed would
    // make pressMove ignore every press.
    buttonPressed = false;
    lerping = false;
    pal::Object* window = object().parent();
    auto* grid = object().getComponent<pal::GridLayoutGroup>();
    scroll_ = window ? window->getComponent<pal::ScrollRect>() : nullptr;
    if (!grid || !scroll_) {
        pal::log::error("carousel '" + object().path() + "' needs a grid on itself and a scroll view on its parent");
        return;
    }
    // Has to run before layOutContent, which computes with the cell size and spacing that the grid
    // may overrule here.
    fitGrid(*grid, *window);
    listElements();
    if (n() == 0) return;
    layOutContent();
    for (int i = 0; i < n(); ++i) setElementScale(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
    const pal::Scene* scene = pal::Engine::current().activeScene();
    // In this scene the carousel opens by gliding to the second element, so it needs at least two.
    if (scene && scene->name() == "MainScene" && n() > 1) {
        currentCharacter = 1;
        newLerpPosition = {snapPositions[1], 0, 0};
        lerping = true;
    }
}

// The grid's cell and spacing, from the grid where it has them, else from
// the carousel's own settings; one row (or column) along the scroll axis,
// and the window one cell in size.
void ScrollRectSnapController::fitGrid(pal::GridLayoutGroup& grid, pal::Object& window) {
    if (isZero(grid.cellSize))
        grid.cellSize = {cellSizeX, cellSizeY};
    else {
        cellSizeX = grid.cellSize.x;
        cellSizeY = grid.cellSize.y;
    }
    pal::RectTransform::of(window).setSizeDelta({cellSizeX, cellSizeY});

    scroll_->horizontal = horizontalList;
    scroll_->vertical = !horizontalList;
    if (horizontalList) {
        if (isZero(grid.spacing))
            grid.spacing = {spacing, 0};
        else if (grid.spacing.x != 0)
            spacing = grid.spacing.x;
        grid.startAxis = pal::GridAxis::Vertical;
        grid.constraint = pal::GridConstraint::FixedRowCount;
    } else {
        if (isZero(grid.spacing))
            grid.spacing = {0, spacing};
        else if (grid.spacing.y != 0)
            spacing = grid.spacing.y;
        grid.startAxis = pal::GridAxis::Horizontal;
        grid.constraint = pal::GridConstraint::FixedColumnCount;
    }
    // Snap positions are spaced one cell pitch per element, which holds only with a single row or
    // column.
    grid.constraintCount = 1;

    // Half the pitch is the reach of a snap window to either side: cells of 400 with spacing 100
    // give 250. Zero makes Update skip the scaling, which divides by it.
    currentCharCheckTemp = cellPitch() * 0.5f;
    if (currentCharCheckTemp == 0)
        pal::log::error("carousel '" + object().path() + "' has no cell size and no spacing; its elements keep their scale");
}

// The elements are the content's children; a second enable lists them afresh
// rather than doubling the list.
void ScrollRectSnapController::listElements() {
    // Cleared here because layOutContent only appends; leftovers would shift every index.
    snapPositions.clear();
    listOfCharacters.clear();
    for (const auto& child : object().children()) listOfCharacters.emplace_back(child.get());
    if (n() < 2) pal::log::error("carousel '" + object().path() + "' needs at least two elements");
}

// The content as long as its elements, placed on the first, and the content
// position that centres each element.
void ScrollRectSnapController::layOutContent() {
    pal::RectTransform& content = pal::RectTransform::of(object());
    const float count = float(n());
    const glm::vec2 at = content.anchoredPosition();
    if (horizontalList) {
        // Three cells of 400 with spacing 100 make 2 * 100 + 3 * 400 = 1400.
        const glm::vec2 size(spacing * (count - 1) + cellSizeX * count, cellSizeY);
        content.setSizeDelta(size);
        content.setAnchoredPosition({size.x - 2 * spacing, at.y});
        // Half the content less half a cell: 700 - 200 = 500 for the first of three, so the loop
        // below adds 0 and -500. The list always descends and is symmetric about zero, which
        // scaleAroundCurrent relies on for vertical lists.
        snapPositions.push_back(size.x * 0.5f - cellSizeX * 0.5f);
    } else {
        const glm::vec2 size(cellSizeX, spacing * (count - 1) + cellSizeY * count);
        content.setSizeDelta(size);
        content.setAnchoredPosition({at.x, -(size.y - 2 * spacing)});
        snapPositions.push_back(size.y * 0.5f - cellSizeY * 0.5f);
    }
    for (int i = 1; i < n(); ++i) snapPositions.push_back(snapPositions.back() - cellPitch());
}

// ---------------------------------------------------------------- per frame

void ScrollRectSnapController::Update() {
    MyGlobalValues::selected_Player = currentCharacter;
    if (selectBtnActiveControl || currentCharacter != shownCharacter_) refreshSelectButton(currentCharacter);

    const bool pointerDown = pal::Input::GetMouseButtonDown(0) || pal::Input::GetMouseButton(0);
    // buttonPressed stays set briefly after a press, so the click that started a button's glide is
    // not taken for a drag that ends it. While the pointer is held this runs each frame, and the
    // target keeps up with the content.
    if (pointerDown && !buttonPressed && !pal::EventSystem::currentSelectedGameObject()) {
        holdingRect = true;
        SetCurrentCharacter();
        newLerpPosition = object().localPosition();  // a glide under way ends where the content is
    }
    if (pal::Input::GetMouseButtonUp(0)) holdingRect = false;

    // A speed that is not a number counts as fast.
    const float speed = scroll_ ? (horizontalList ? scroll_->velocity.x : scroll_->velocity.y) : 0.0f;
    // Also true at rest, so a resting carousel snaps again every frame. Those repeated arrivals
    // are what let glide recognise that it has stopped.
    if (!lerping && !holdingRect && !std::isnan(speed) && std::fabs(speed) < kSnapSpeed)
        SetLerpPositionToClosestSnapPoint();
    else
        SetCurrentCharacter();

    const int c = currentCharacter;
    if (BackwardButton) BackwardButton->interactable = c != 0;
    if (ForwardButton) ForwardButton->interactable = c != n() - 1;

    // The index can outlive a longer list from an earlier enable, so it is checked before anything
    // below indexes with it.
    if (!snapPositions.empty() && size_t(currentCharacter) < snapPositions.size() && currentCharacter >= 0) {
        if (currentCharCheckTemp != 0) scaleAroundCurrent(currentCharacter);
        if (lerping) glide(currentCharacter);
        driveIndicators();
    }

    // The index moved on in this frame (a drag, a fling, a glide): the button
    // and the stored selection follow at once, so that a tap before the next
    // frame acts on the diver the button shows.
    if (currentCharacter != shownCharacter_) {
        MyGlobalValues::selected_Player = currentCharacter;
        refreshSelectButton(currentCharacter);
    }
}

// A character counts as unlocked only when its stored value is 1; a missing entry reads as 0 and
// shows the price. This is also where a button disabled by pressMove becomes usable again.
void ScrollRectSnapController::refreshSelectButton(int c) {
    pal::Object* button = G1 ? G1->selectionButton.get() : nullptr;
    if (button) {
        pal::Object* selectFace = button->child(0);
        pal::Object* priceFace = button->child(1);
        const bool unlocked = pal::Prefs::GetInt(keys::Character(c), 0) == 1;
        if (selectFace) selectFace->setActive(unlocked);
        if (priceFace) priceFace->setActive(!unlocked);
        if (!unlocked && G1->PlayerPriceText) G1->PlayerPriceText->text = std::to_string(Gallery::priceOf(c));
        if (auto* b = button->getComponent<pal::Button>()) b->interactable = true;
    }
    // Recorded even without a button, or Update would see a difference and refresh on every frame.
    shownCharacter_ = c;
    selectBtnActiveControl = false;
}

float ScrollRectSnapController::axisPosition() const {
    const glm::vec3& p = object().localPosition();
    return horizontalList ? p.x : p.y;
}

// Windows overlap by one unit and the first match wins. With snaps 500, 0 and -500 and half pitch
// 250, the first covers 249 to 750 and the second -251 to 250, lower bounds excluded, so 250
// belongs to the first.
int ScrollRectSnapController::windowOfContent() const {
    const float p = axisPosition();
    const float t = currentCharCheckTemp;
    for (size_t i = 0; i < snapPositions.size(); ++i)
        if (snapPositions[i] - t - 1 < p && p <= snapPositions[i] + t) return int(i);
    return -1;
}

// Vertical content moves up to reveal later elements, so the highest snap position belongs to the
// last one. The mapping is its own inverse, and pressMove uses it the other way round.
int ScrollRectSnapController::elementOfWindow(int i) const { return horizontalList ? i : n() - 1 - i; }

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const int i = windowOfContent();
    // Outside all windows the target and current index stay as they were.
    if (i < 0) return;
    const float s = snapPositions[size_t(i)];
    newLerpPosition = horizontalList ? glm::vec3(s, 0, 0) : glm::vec3(0, s, 0);
    lerping = true;
    selectBtnActiveControl = true;
    currentCharacter = elementOfWindow(i);
}

void ScrollRectSnapController::SetCurrentCharacter() {
    const int i = windowOfContent();
    if (i >= 0) currentCharacter = elementOfWindow(i);
    // Tells the gallery once per departure; isPosChanged then stays set until glide presents the
    // next resting element.
    if (!isPosChanged) {
        if (Gallery* g = presenter()) g->NoPlayerOnPoint();
        isPosChanged = true;
    }
}

float ScrollRectSnapController::focusScale(float offset) const {
    const float f = focusedElementScale;
    const float u = unfocusedElementsScale;
    const float raw = std::fabs(std::fabs(offset) * (f - u) / std::fabs(2 * currentCharCheckTemp) - f);
    return u < raw && raw <= f ? raw : u;
}

void ScrollRectSnapController::setElementScale(int index, float s) {
    if (index < 0 || index >= n() || !listOfCharacters[size_t(index)]) return;
    listOfCharacters[size_t(index)]->setLocalScale({s, s, 1});
}

void ScrollRectSnapController::scaleAroundCurrent(int c) {
    const glm::vec3& p = object().localPosition();
    const float pitch = 2 * currentCharCheckTemp;
    // For vertical lists the element's own snap position is the negative of snapPositions[c],
    // hence the plus sign.
    const float d = horizontalList ? snapPositions[size_t(c)] - p.x : snapPositions[size_t(c)] + p.y;
    if (c > 0) setElementScale(c - 1, focusScale(d + pitch));
    setElementScale(c, focusScale(d));
    if (c == 0 || c < n() - 1) setElementScale(c + 1, focusScale(d - pitch));
}

// Covers a fixed share of the remaining way per frame, whatever the frame time. From 500 away at
// 0.25, 375 remains, then 281.25, and the distance drops below 1 on the 22nd frame. It heads for
// newLerpPosition; c only says which element to present and leave focused.
void ScrollRectSnapController::glide(int c) {
    const float t = std::clamp(lerpingSpeed, 0.0f, 1.0f);
    const glm::vec3 from = object().localPosition();
    const glm::vec3 to = from + (newLerpPosition - from) * t;
    object().setLocalPosition(to);
    distance = glm::length(newLerpPosition - to);
    if (distance >= 1) return;

    object().setLocalPosition(newLerpPosition);
    // Leftover speed would carry the content off the snap point and could keep Update from
    // snapping again next frame.
    if (scroll_) scroll_->velocity = glm::vec2(0.0f);
    lerping = false;
    // The carousel is at rest once an arrival finds the same distance as the one before.
    if (distance != previousDistance) {
        previousDistance = distance;
    } else if (isPosChanged) {
        if (Gallery* g = presenter()) g->PlayerOnPoint(listOfCharacters[size_t(c)].get());
        isPosChanged = false;
    }
    for (int i = 0; i < n(); ++i)
        if (i != c) setElementScale(i, unfocusedElementsScale);
}

void ScrollRectSnapController::driveIndicators() {
    const float p = axisPosition();
    const float half = spacing * 0.5f;
    // Snap positions descend, so back() is the lowest. With 500, 0, -500 and spacing 100, resting
    // at 500 makes this true (500 > -450) and beforeFirst false (500 < 450 fails).
    const bool pastLast = p > snapPositions.back() + half;
    const bool beforeFirst = p < snapPositions.front() - half;
    // The lowest position is the last element when horizontal but the first when vertical, so the
    // indicators swap.
    pal::Object* onPastLast = horizontalList ? indicatorEnd.get() : indicatorStart.get();
    pal::Object* onBeforeFirst = horizontalList ? indicatorStart.get() : indicatorEnd.get();
    if (pastLast)
        SetIndicatorActive(onPastLast);
    else
        SetIndicatorInactive(onPastLast);
    if (beforeFirst)
        SetIndicatorActive(onBeforeFirst);
    else
        SetIndicatorInactive(onBeforeFirst);
}

void ScrollRectSnapController::SetIndicatorActive(pal::Object* indicator) {
    if (useIndicators && indicator) indicator->setActive(false);
}

void ScrollRectSnapController::SetIndicatorInactive(pal::Object* indicator) {
    if (useIndicators && indicator) indicator->setActive(true);
}

// ---------------------------------------------------------------- buttons

void ScrollRectSnapController::BackwardButtonPressed() { pressMove(-1); }
void ScrollRectSnapController::ForwardButtonPressed() { pressMove(+1); }

void ScrollRectSnapController::pressMove(int step) {
    // Set before the range check, so the select button disabled below is refreshed even when the
    // press leads nowhere.
    selectBtnActiveControl = true;
    if (pal::Object* button = G1 ? G1->selectionButton.get() : nullptr)
        if (auto* b = button->getComponent<pal::Button>()) b->interactable = false;
    level_sounds::button();
    const int target = currentCharacter + step;
    if (target < 0 || target >= n() || buttonPressed || size_t(target) >= snapPositions.size()) return;
    // Provisional: while gliding, Update derives the index from the position again, so it may
    // return to the old element until the content enters the target's window.
    currentCharacter = target;
    buttonPressed = true;
    const glm::vec3& p = object().localPosition();
    newLerpPosition = horizontalList ? glm::vec3(snapPositions[size_t(target)], p.y, 0)
                                     : glm::vec3(p.x, snapPositions[size_t(n() - 1 - target)], 0);
    lerping = true;
    StartCoroutine(ButtonPressed());
}

// For a tenth of a second further presses start no new move.
pal::Routine ScrollRectSnapController::ButtonPressed() {
    co_await pal::WaitForSeconds{0.1f};
    buttonPressed = false;
}

// Looked up at each use; null without a main camera or a Gallery on it, so callers check.
Gallery* ScrollRectSnapController::presenter() const {
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    return camera ? camera->getComponent<Gallery>() : nullptr;
}
