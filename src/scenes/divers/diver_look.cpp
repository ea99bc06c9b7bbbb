/*
 * Holds the fixed table of diver looks, built on the first call and returned by reference, so a
 * caller may keep the reference.
 */
#include "scenes/divers/diver_look.h"

namespace divers {

using pal::Color;

const std::array<DiverLook, kDiverCount>& looks() {
    // Values are matched by position: skin, hair, suit, trim, longHair, cap. Row order decides the
    // template name: the second row, with the ponytail, becomes "2".
    static const std::array<DiverLook, kDiverCount> all{{
        {Color::hex(0xf1c9a5), Color::hex(0x3b2a1e), Color::hex(0xe0453a), Color::hex(0xffffff), false, false},
        {Color::hex(0x8d5a3b), Color::hex(0x16110d), Color::hex(0x1d6fd1), Color::hex(0xffd24a), true, false},
        {Color::hex(0xe8b48a), Color::hex(0xd89a2b), Color::hex(0x2fb35a), Color::hex(0x0b3d1f), false, true},
        {Color::hex(0x5e3b27), Color::hex(0x0d0d0d), Color::hex(0xffb000), Color::hex(0x6b2c00), false, false},
        {Color::hex(0xf6d7bf), Color::hex(0xb33a1b), Color::hex(0x7e3fd1), Color::hex(0xf2e6ff), true, false},
        {Color::hex(0xc68c5f), Color::hex(0x2a2a2a), Color::hex(0x0e1a2b), Color::hex(0x39d0ff), false, true},
        {Color::hex(0xa8724c), Color::hex(0xe9e4d8), Color::hex(0xff5fa2), Color::hex(0x2b0f1e), true, false},
    }};
    return all;
}

}  // namespace divers
