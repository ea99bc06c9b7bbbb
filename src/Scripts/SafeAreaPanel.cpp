#include "Scripts/SafeAreaPanel.h"

#include "Scripts/SafeAreaDetection.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"

void SafeAreaPanel::Awake() {
    _rectTransform = object().getComponent<pal::RectTransform>();
    if (!_rectTransform) pal::log::warning("SafeAreaPanel on '" + object().path() + "' has no RectTransform to fit");
    RefreshPanel(pal::Screen::safeArea());
}

void SafeAreaPanel::OnEnable() {
    SafeAreaDetection::OnSafeAreaChanged.add(*this, [this](pal::ScreenRect safeArea) { RefreshPanel(safeArea); });
}

void SafeAreaPanel::OnDisable() { SafeAreaDetection::OnSafeAreaChanged.remove(*this); }

void SafeAreaPanel::RefreshPanel(pal::ScreenRect safeArea) {
    pal::RectTransform* rect = _rectTransform.get();
    const float w = float(pal::Screen::width());
    const float h = float(pal::Screen::height());
    // A minimised window has no size: keep the anchors until it comes back.
    if (!rect || w <= 0.0f || h <= 0.0f) return;
    rect->setAnchorMin({safeArea.x / w, safeArea.y / h});
    rect->setAnchorMax({(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
    // On a scene's canvas the whole UI moves: lay it out now, not at the next frame.
    if (pal::Canvas* canvas = object().getComponent<pal::Canvas>()) canvas->fit();
}
