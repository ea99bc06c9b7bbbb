// The automation script parser on arbitrary text: it must never crash or hang,
// and whatever it returns must point at lines that exist, in order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/automation/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto script = pal::automation::parseScript(text);

    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 0;
    for (const auto& command : script.commands) {
        if (command.line <= previous || size_t(command.line) > lines) __builtin_trap();
        previous = command.line;
    }
    previous = 0;
    for (const auto& error : script.errors) {
        if (error.line <= previous || size_t(error.line) > lines || error.message.empty()) __builtin_trap();
        previous = error.line;
    }
    return 0;
}
