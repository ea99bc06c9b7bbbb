#pragma once
// How a link to an app's store page opens: in the store app when one is
// installed to open its "market://" address, else as the store's web page,
// which any browser opens.
#include <string>

namespace game {

// Whether a package named `package` is installed.
bool packageInstalled(const std::string& package);
// The address to open for the store page of `packageId`.
std::string storeLinkFor(const std::string& packageId);

}  // namespace game
