/*
 * Each LateUpdate picks the flying diver's lowest judged collider, asks the level which targets an
 * entry by it would meet, and colours the label and the glow from the answer. With no diver in
 * flight, or once the water has been entered, both are hidden and the marked name is empty.
 */
#include "Scripts/EntryMark.h"

#include <vector>

#include "Scripts/DiveJudging.h"
#include "Scripts/GameManager.h"
#include "Scripts/WaterCollision.h"
#include "platform/draw/shape_renderer.h"
#include "platform/i18n/tr.h"
#include "platform/physics/collider.h"

namespace {

const pal::Color kMeets = pal::Color::hex(0x3ccf6e);
const pal::Color kMisses = pal::Color::white();

void judgedColliders(const pal::Object& o, std::vector<pal::Collider*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeInHierarchy()) return;
    if (!judging::partName(o.name()).empty())
        if (auto* c = o.getComponent<pal::Collider>(); c && c->enabled()) out.push_back(c);
    for (const auto& child : o.children()) judgedColliders(*child, out);
}

}  // namespace

pal::Collider* EntryMark::firstIn(const pal::Object& flyer) {
    std::vector<pal::Collider*> colliders;
    judgedColliders(flyer, colliders);
    pal::Collider* first = nullptr;
    float lowest = 0;
    for (pal::Collider* c : colliders) {
        const float bottom = c->bounds().min.y;
        // At equal depth the smaller creation serial wins, so the order of the tree walk does not
        // decide. Bottoms of -1.2 and -1.5 pick the second.
        if (!first || bottom < lowest || (bottom == lowest && c->creationSerial() < first->creationSerial())) {
            first = c;
            lowest = bottom;
        }
    }
    return first;
}

void EntryMark::show(bool shown) {
    for (pal::Object* o : {badge.get(), glow.get()})
        if (o && o->activeSelf() != shown) o->setActive(shown);
}

void EntryMark::LateUpdate() {
    const pal::Object* flyer = level ? level->flyingDiver() : nullptr;
    pal::Collider* first = flyer && !(water && water->entered()) ? firstIn(*flyer) : nullptr;
    show(first != nullptr);
    marked_ = first ? first->object().name() : std::string();
    if (!first) return;
    const std::string& name = marked_;
    // A collider is found only when the flyer came from level, so level needs no null check here.
    const judging::Verdict v = level->wouldMeet(name);
    // Flips are left out, so green does not promise a cleared level.
    const pal::Color colour = v.diveType && v.control ? kMeets : kMisses;
    if (label) {
        label->text = pal::tr(judging::partName(name));
        label->color = colour;
    }
    if (pal::Object* g = glow.get()) {
        const glm::vec2 at = first->bounds().center();
        // Keeps the glow's own z and follows the collider in x and y only.
        g->setPosition({at.x, at.y, g->position().z});
        if (auto* ring = g->getComponent<pal::ShapeRenderer>()) {
            ring->color = colour.withAlpha(0.3f);
            ring->outlineColor = colour;
        }
    }
}
