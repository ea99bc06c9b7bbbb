/*
 * Decodes one character by its lead byte, then gathers six bits from each continuation byte and
 * checks the value last. The caller must keep `at` below the text's size, as the lead byte is read
 * unchecked; each call advances it, so a loop to the end finishes.
 */
#include "platform/core/utf8.h"

namespace pal::utf8 {

char32_t next(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        ++at;
        return U'\uFFFD';
    }
    if (at + size_t(extra) >= text.size()) {
        ++at;
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(at + size_t(k));
        if ((b & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Well-shaped bytes can still carry a bad value: 0xC0 0x80 gives 0, under the two-byte least
    // of 0x80.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return U'\uFFFD';
    }
    at += size_t(extra) + 1;
    return c;
}

}  // namespace pal::utf8
