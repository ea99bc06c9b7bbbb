#pragma once
// Device vibration. Without a motor (a headless run, a window with no gamepad)
// vibrate() only notes
// the request in the log (info level) and counts it, which is what tests check.
// A back-end whose device can vibrate (a phone's browser) installs its motor.
#include <functional>

namespace pal {

class Haptics {
public:
    Haptics() = delete;

    static void vibrate();
    // Runs `motor` for every request from now on instead of the log line;
    // an empty one goes back to logging.
    static void setMotor(std::function<void()> motor);
    // Requests since the program started (or the last reset).
    static int vibrationCount();
    static void resetCount();
};

}  // namespace pal
