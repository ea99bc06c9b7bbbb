#pragma once
// Trigger volumes, checked once per fixed step (0.02 s of game time) at the
// transforms of that moment. A collider that starts to overlap a trigger
// volume is reported once, to every component of the volume's object
// (OnTriggerEnter), until it stops overlapping; it is reported again when it
// comes back.
//
// Rules:
// - Every collider counts against a volume, triggers too: two overlapping
//   volumes each hear about the other. Colliders on the same object never do.
// - A collider that is disabled, or whose object is inactive or being
//   destroyed, does not count; when it counts again while overlapping, that
//   is a new start.
// - Volumes report in creation order. The colliders that start to overlap one
//   volume in the same step come deepest first (it met the volume first),
//   ties in creation order.
#include <cstdint>
#include <set>
#include <utility>

#include "platform/core/creation_order.h"
#include "platform/core/engine.h"

namespace pal {

class Collider;

class PhysicsSystem : public System {
public:
    // Colliders join while they are active and enabled.
    void add(Collider& collider);
    void remove(const Collider& collider);

    void fixedStep(float dt) override;

private:
    // (volume, collider) by creation serials: a serial is never reused, so a
    // pair of a destroyed collider can never be mistaken for a new one.
    using Pair = std::pair<uint64_t, uint64_t>;

    CreationOrderedList<Collider> colliders_;
    std::set<Pair> overlapping_;
};

}  // namespace pal
