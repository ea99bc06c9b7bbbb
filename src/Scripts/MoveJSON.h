#pragma once
// Installs the packaged level table into the data folder on the first run and
// whenever the app's version number rises.
#include <string>

#include "platform/core/component.h"

class MoveJSON : public pal::Component {
public:
    // The app's version number, parsed from its version string.
    float version = 0;

    void Start() override;
    // Copies `database` (a bare file name) from the packaged assets into the data
    // folder, under the version rule.
    void moveJSONData(const std::string& database);
};
