#pragma once
// A package-list double for tests: it lists the names it is given and counts
// the queries, with the flags of each.
#include <string>
#include <vector>

#include "platform/services/installed_packages.h"

namespace pal {

class ListedPackages : public InstalledPackages {
public:
    struct Record {
        std::vector<std::string> installed;
        std::vector<int> queries;  // the flags of every query, in order
    };

    // The record outlives the double, which the service slot owns.
    explicit ListedPackages(Record& record) : record_(record) {}

    std::vector<PackageInfo> getInstalledPackages(int flags) override {
        record_.queries.push_back(flags);
        std::vector<PackageInfo> out;
        for (const auto& name : record_.installed) out.push_back({name});
        return out;
    }

private:
    Record& record_;
};

}  // namespace pal
