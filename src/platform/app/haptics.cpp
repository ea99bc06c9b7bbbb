#include "platform/app/haptics.h"

#include "platform/core/log.h"

namespace pal {
namespace {
int g_count = 0;
}

void Haptics::vibrate() {
    ++g_count;
    log::info("vibrate (no vibration motor on this device)");
}

int Haptics::vibrationCount() { return g_count; }
void Haptics::resetCount() { g_count = 0; }

}  // namespace pal
