/*
 * Defines the run-wide values; ResetForNewRun() repeats the start values below, so the two lists
 * must agree.
 */
#include "Scripts/GlobalValues.h"

int GlobalValues::TempLevel = 0;
bool GlobalValues::isRatePnlShown = false;
bool GlobalValues::isMusicLoaded = false;
bool GlobalValues::PrefabInstantiated = false;

void GlobalValues::ResetForNewRun() {
    TempLevel = 0;
    isRatePnlShown = false;
    isMusicLoaded = false;
    PrefabInstantiated = false;
}
