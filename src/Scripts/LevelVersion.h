#pragma once
// The app's version string as the number that the level table's installation
// gates store and compare. The parts of "major.minor.patch" (minor and patch
// optional, each below 100) are packed as major × 10000 + minor × 100 + patch,
// so the numbers order as the versions do: "1.9" gives 10900, "1.10" 11000.
//
// Earlier builds stored the version string read as a decimal fraction ("1.4"
// as 1.4). Any packed version from 0.1 on is larger than those values, so an
// existing install reads as older than this release and takes its table.
#include <string>

// Anything that is not such a version logs a warning and gives 0.
float ParseAppVersion(const std::string& text);
