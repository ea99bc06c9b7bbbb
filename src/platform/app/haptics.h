#pragma once
// Device vibration. A desktop has no vibration motor, so vibrate() only notes
// the request in the log (info level) and counts it, which is what tests check.
namespace pal {

class Haptics {
public:
    Haptics() = delete;

    static void vibrate();
    // Requests since the program started (or the last reset).
    static int vibrationCount();
    static void resetCount();
};

}  // namespace pal
