#pragma once
// The diver carousel: one element per cell in a single row (or column) of a
// scroll view whose window is one cell large. Dragged and let go, or moved by
// its backward and forward buttons, it glides onto the nearest cell and rests
// exactly on it. The element it rests on is the current diver: drawn at the
// focused scale while its neighbours shrink with their distance, stored as
// the selected diver, shown on the gallery's select/unlock button, and
// presented by its animation once the carousel has come to rest.
//
// It sits on the scroll view's content, whose children are the elements and
// whose parent carries the ScrollRect (the window).
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"

class Gallery;
namespace pal {
class GridLayoutGroup;
}

class ScrollRectSnapController : public pal::Component {
public:
    // --- Settings ---
    float cellSizeX = 400;
    float cellSizeY = 400;
    float spacing = 100;
    // Fraction of the remaining way covered per frame while gliding, clamped to [0, 1].
    float lerpingSpeed = 0.25f;
    float focusedElementScale = 1;
    float unfocusedElementsScale = 0.7f;
    bool horizontalList = true;
    bool useIndicators = false;
    pal::ObjectRef indicatorStart;
    pal::ObjectRef indicatorEnd;
    pal::Handle<pal::Button> BackwardButton;
    pal::Handle<pal::Button> ForwardButton;
    pal::Handle<Gallery> G1;

    // --- Run-time state ---
    std::vector<pal::ObjectRef> listOfCharacters;
    std::vector<float> snapPositions;
    float currentCharCheckTemp = 0;  // half the pitch
    glm::vec3 newLerpPosition{0.0f};
    bool lerping = false;
    bool holdingRect = false;
    bool buttonPressed = false;
    int currentCharacter = 0;
    float distance = 0;
    float previousDistance = 0;
    bool isPosChanged = true;
    // Refresh the select/unlock button on the next frame; kept across scenes.
    static inline bool selectBtnActiveControl = true;

    void OnEnable() override;
    void Update() override;

    void BackwardButtonPressed();
    void ForwardButtonPressed();
    void setSelectBtnCtrl() { selectBtnActiveControl = true; }
    // The diver whose face (select, or price) the gallery's button shows, and
    // so the one a tap on it acts on; -1 before the first refresh.
    int shownCharacter() const { return shownCharacter_; }
    // Despite their names: with useIndicators on, the first hides the
    // indicator and the second shows it; with it off both do nothing.
    void SetIndicatorActive(pal::Object* indicator);
    void SetIndicatorInactive(pal::Object* indicator);
    void SetLerpPositionToClosestSnapPoint();
    void SetCurrentCharacter();
    pal::Routine ButtonPressed();

private:
    // The first snap window holding the content's position, or -1.
    int windowOfContent() const;
    // The element of snap window i.
    int elementOfWindow(int i) const;
    float axisPosition() const;
    float focusScale(float offset) const;
    void fitGrid(pal::GridLayoutGroup& grid, pal::Object& window);
    void listElements();
    void layOutContent();
    // From one element's place to the next along the scroll axis.
    float cellPitch() const { return (horizontalList ? cellSizeX : cellSizeY) + spacing; }
    void setElementScale(int index, float s);
    void refreshSelectButton(int c);
    void scaleAroundCurrent(int c);
    void glide(int c);
    void driveIndicators();
    void pressMove(int step);
    Gallery* presenter() const;

    pal::Handle<pal::ScrollRect> scroll_;
    int shownCharacter_ = -1;

    int n() const { return int(listOfCharacters.size()); }
};
