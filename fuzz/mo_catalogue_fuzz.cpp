// The catalogue reader on arbitrary bytes: it must never crash, hang or read
// outside them; a refusal has a reason, and a catalogue it accepts answers
// every lookup with a form its plural rule has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/i18n/mo_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto catalogue = pal::i18n::MoCatalogue::parse(bytes, error);
    if (!catalogue) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const auto& rule = catalogue->pluralRule();
    for (uint64_t n : {uint64_t(0), uint64_t(1), uint64_t(2), uint64_t(5), uint64_t(11), uint64_t(21), uint64_t(1) << 63})
        if (rule.formFor(n) >= rule.forms()) __builtin_trap();
    catalogue->find("PLAY");
    catalogue->findPlural("{n} coin", 3);
    return 0;
}
