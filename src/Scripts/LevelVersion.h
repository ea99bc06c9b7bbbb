#pragma once
// The app's version string as the decimal number that the installation gates compare.
#include <string>

// "1.4" gives 1.4. Anything that is not a plain decimal number logs a warning and gives 0.
float ParseAppVersion(const std::string& text);
