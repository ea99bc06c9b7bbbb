#pragma once
// Leaves for the main menu when the back key is pressed. For scenes without a
// level controller, which has its own back-key handling.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class GamePlay : public pal::Component {
public:
    std::vector<pal::ObjectRef> cliff_Level;  // kept for the scene; nothing reads it

    void Update() override;
};
