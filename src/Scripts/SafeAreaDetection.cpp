#include "Scripts/SafeAreaDetection.h"

#include <algorithm>

SafeAreaDetection::SafeAreaChangedEvent SafeAreaDetection::OnSafeAreaChanged;

void SafeAreaDetection::SafeAreaChangedEvent::add(pal::Component& owner, SafeAreaChanged handler) {
    entries_.push_back({nextId_++, &owner, pal::Handle<pal::Component>(&owner), std::move(handler)});
}

void SafeAreaDetection::SafeAreaChangedEvent::remove(const pal::Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

void SafeAreaDetection::SafeAreaChangedEvent::prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

bool SafeAreaDetection::SafeAreaChangedEvent::empty() { return size() == 0; }

size_t SafeAreaDetection::SafeAreaChangedEvent::size() {
    prune();
    return entries_.size();
}

void SafeAreaDetection::SafeAreaChangedEvent::invoke(pal::ScreenRect safeArea) {
    prune();
    // A handler may add or remove handlers: call those registered now that are
    // still registered when their turn comes.
    std::vector<long> ids;
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (long id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || !it->alive) continue;
        SafeAreaChanged handler = it->handler;
        handler(safeArea);
    }
}

void SafeAreaDetection::Awake() {
    _safeArea = pal::Screen::safeArea();
    _screenSize = {pal::Screen::width(), pal::Screen::height()};
}

void SafeAreaDetection::Start() { Notice(); }

void SafeAreaDetection::Update() { Notice(); }

void SafeAreaDetection::Notice() {
    // A resized window moves the same safe area to other fractions of the
    // screen, so a change of size counts as a change too.
    const glm::ivec2 size{pal::Screen::width(), pal::Screen::height()};
    if (pal::Screen::safeArea() == _safeArea && size == _screenSize) return;
    _safeArea = pal::Screen::safeArea();
    _screenSize = size;
    if (!OnSafeAreaChanged.empty()) OnSafeAreaChanged.invoke(_safeArea);
}
