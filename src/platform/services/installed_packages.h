#pragma once
// The list of installed packages, as a phone's package manager gives it. The
// desktop has no such list: its adapter lists no packages, so the game takes
// the branches meant for a device without the store or social apps.
#include <string>
#include <vector>

namespace pal {

struct PackageInfo {
    std::string packageName;
};

class InstalledPackages {
public:
    virtual ~InstalledPackages() = default;
    virtual std::vector<PackageInfo> getInstalledPackages(int flags) = 0;
};

class NoInstalledPackages : public InstalledPackages {
public:
    std::vector<PackageInfo> getInstalledPackages(int) override { return {}; }
};

}  // namespace pal
