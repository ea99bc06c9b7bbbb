#pragma once
// Stretches its UI rectangle's anchors over the screen's safe area: fitted
// when it is created, and again whenever SafeAreaDetection reports a change
// while the panel is enabled. The rectangle's offsets are kept, so a panel
// with zero offsets covers exactly the safe area. On a scene's root canvas,
// whose anchors are fractions of the screen, it keeps the whole UI inside.
#include "platform/app/screen.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/rect_transform.h"

class SafeAreaPanel : public pal::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshPanel(pal::ScreenRect safeArea);

private:
    pal::Handle<pal::RectTransform> _rectTransform;
};
