#include "platform/physics/physics_system.h"

#include <algorithm>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace pal {
namespace {

bool counts(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->object().destroyPending();
}

struct Start {
    Handle<Collider> volume;
    Handle<Collider> other;
    uint64_t otherSerial;
    float depth;
};

// Calls OnTriggerEnter on the components the volume's object has now; those
// a callback adds wait for the next start.
void report(const Start& s) {
    std::vector<Handle<Component>> listeners;
    for (const auto& c : s.volume->object().components()) listeners.emplace_back(c.get());
    for (const auto& l : listeners) {
        // A callback may destroy or hide the volume, the collider, or other listeners.
        if (!counts(s.volume.get()) || !counts(s.other.get())) return;
        if (Component* c = l.get()) c->OnTriggerEnter(*s.other);
    }
}

}  // namespace

void PhysicsSystem::add(Collider& collider) { colliders_.add(collider, collider.creationSerial()); }

void PhysicsSystem::remove(const Collider& collider) {
    colliders_.remove(collider);
    const uint64_t serial = collider.creationSerial();
    std::erase_if(overlapping_, [serial](const Pair& p) { return p.first == serial || p.second == serial; });
}

void PhysicsSystem::fixedStep(float) {
    struct Live {
        Handle<Collider> handle;
        uint64_t serial;
        Shape2D shape;
        Bounds2D bounds;
    };
    std::vector<Live> live;
    for (const auto& e : colliders_.snapshot()) {
        Collider* c = e.item.get();
        if (!counts(c)) continue;
        const Shape2D shape = c->worldShape();
        live.push_back({e.item, e.serial, shape, shape.bounds()});
    }

    std::set<Pair> now;
    std::vector<Start> starts;  // grouped by volume in creation order
    for (const Live& volume : live) {
        if (!volume.handle->isTrigger) continue;
        const size_t first = starts.size();
        for (const Live& other : live) {
            if (&other.handle->object() == &volume.handle->object()) continue;
            if (!volume.bounds.overlaps(other.bounds)) continue;
            const auto depth = penetration(volume.shape, other.shape);
            if (!depth) continue;
            const Pair key{volume.serial, other.serial};
            now.insert(key);
            if (!overlapping_.contains(key)) starts.push_back({volume.handle, other.handle, other.serial, *depth});
        }
        std::stable_sort(starts.begin() + long(first), starts.end(), [](const Start& a, const Start& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.otherSerial < b.otherSerial;
        });
    }
    // Recorded before any callback runs: a collider a callback turns off
    // leaves the set through remove() and starts afresh when it is back.
    overlapping_ = std::move(now);
    for (const Start& s : starts) report(s);
}

}  // namespace pal
