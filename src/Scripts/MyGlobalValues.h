#pragma once
// Class-wide access to the selected diver.
#include "shared/StoreKeys.h"
#include "Scripts/StoredInt.h"

class MyGlobalValues {
public:
    // The stored "SelectedPlayer" (0 when absent); assignment stores it.
    static inline StoredInt selected_Player{keys::SelectedPlayer};
};
