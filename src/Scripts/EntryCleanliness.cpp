/*
 * Scores a water entry from 0 to 1. bodyLine searches the flyer's tree by name for the head and
 * legs colliders, and entryCleanliness weighs the steepness of that line equally with the targets
 * met.
 */
#include "Scripts/EntryCleanliness.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace {
std::optional<glm::vec2> centreOf(const pal::Object& o, const std::string& name) {
    // A matching name without a collider does not end the search: its children are still tried.
    if (o.name() == name)
        if (const auto* c = o.getComponent<pal::Collider>()) return c->bounds().center();
    for (const auto& child : o.children())
        if (auto found = centreOf(*child, name)) return found;
    return std::nullopt;
}
}  // namespace

float entryCleanliness(const judging::Verdict& met, glm::vec2 legsToHead) {
    const float targets = float(int(met.control) + int(met.diveType) + int(met.flips)) / 3.0f;
    const float length = glm::length(legsToHead);
    // A line of (3, 4) gives 4 / 5 = 0.8; with two of three targets met the score is about 0.73.
    // The length check prevents a division by zero.
    const float upright = length > 1e-4f && std::isfinite(length) ? std::abs(legsToHead.y) / length : 0.0f;
    return 0.5f * targets + 0.5f * upright;
}

glm::vec2 bodyLine(const pal::Object& flyer) {
    const auto head = centreOf(flyer, judging::kHead);
    const auto legs = centreOf(flyer, judging::kLegs);
    return head && legs ? *head - *legs : glm::vec2(0.0f);
}
