#pragma once
// Class-wide values that live for one run of the game and survive scene loads.

class GlobalValues {
public:
    // Raised on each return from a level to the gallery; reset by the gallery's rating request.
    static int TempLevel;
    // The gallery has asked for a rating in this run.
    static bool isRatePnlShown;
    // The main menu has created the persistent music object.
    static bool isMusicLoaded;
    // The main menu has created the persistent advertisement object.
    static bool PrefabInstantiated;

    // Puts every value back to its start value (a new run; tests).
    static void ResetForNewRun();
};
