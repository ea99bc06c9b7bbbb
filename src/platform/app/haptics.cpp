/*
 * Counts vibration requests in process-wide state and passes each one to the installed motor, or
 * to the log when none is set. The count rises first in both cases.
 */
#include "platform/app/haptics.h"

#include <utility>

#include "platform/core/log.h"

namespace pal {
namespace {
int g_count = 0;
std::function<void()> g_motor;
}  // namespace

void Haptics::vibrate() {
    ++g_count;
    if (g_motor)
        g_motor();
    else
        log::info("vibrate (no vibration motor on this device)");
}

void Haptics::setMotor(std::function<void()> motor) { g_motor = std::move(motor); }

int Haptics::vibrationCount() { return g_count; }
void Haptics::resetCount() { g_count = 0; }

}  // namespace pal
