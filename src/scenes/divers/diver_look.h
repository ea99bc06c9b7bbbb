#pragma once
// What tells the seven divers apart: skin, hair, swimsuit.
#include <array>

#include "platform/draw/color.h"

namespace divers {

struct DiverLook {
    pal::Color skin;
    pal::Color hair;
    pal::Color suit;
    pal::Color trim;      // the suit's stripe
    bool longHair;        // a ponytail behind the head
    bool cap;             // a swim cap instead of hair
};

inline constexpr int kDiverCount = 7;
// Diver n (from 0) is the template named n + 1.
const std::array<DiverLook, kDiverCount>& looks();

}  // namespace divers
