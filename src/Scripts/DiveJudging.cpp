#include "Scripts/DiveJudging.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace judging {

std::string halfEntryOf(const std::string& diveType) { return diveType == kHead ? kChest : kUpperLegs; }

std::string enteredType(const std::string& objectEntered, const std::string& diveType, const std::string& halfDiveType) {
    return objectEntered == halfDiveType ? diveType : objectEntered;
}

int flipsDone(float flipCounter) { return int(std::ceil(double(flipCounter) / 360.0)); }

int flipsTarget(const std::string& flipsText) {
    int value = 0;
    const char* first = flipsText.data();
    if (!flipsText.empty() && flipsText[0] == '+') ++first;
    const char* last = flipsText.data() + flipsText.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (end != last) return 0;
    // A target too large to hold is one no dive can reach, not one every dive meets.
    if (ec == std::errc::result_out_of_range) return flipsText[0] == '-' ? 0 : std::numeric_limits<int>::max();
    return ec == std::errc() ? value : 0;
}

bool isHalfEntryControl(const std::string& control) { return control == "A" || control == "B"; }

Verdict judge(const Targets& targets, const std::string& objectEntered, float flipCounter) {
    Verdict v;
    v.control = !isHalfEntryControl(targets.control) || objectEntered == targets.halfDiveType;
    v.diveType = targets.diveType == enteredType(objectEntered, targets.diveType, targets.halfDiveType);
    v.flips = flipsDone(flipCounter) >= flipsTarget(targets.flips);
    return v;
}

std::string partName(const std::string& collider) {
    if (collider == kHead) return "Head";
    if (collider == kChest) return "Chest";
    if (collider == kUpperLegs) return "Thighs";
    if (collider == kLegs) return "Feet";
    return "";
}

namespace {
std::string shownPart(const std::string& collider) {
    const std::string part = partName(collider);
    return part.empty() ? collider : part;
}
}  // namespace

std::vector<std::string> missReasons(const Targets& targets, const std::string& objectEntered, float flipCounter,
                                     const Verdict& counted) {
    std::vector<std::string> lines;
    if (!counted.diveType) lines.push_back(shownPart(objectEntered) + " went in first: this dive asks for " + targets.diveType);
    if (!counted.control) {
        std::string half = shownPart(targets.halfDiveType);
        for (char& c : half) c = char(std::tolower(static_cast<unsigned char>(c)));
        lines.push_back("Control " + targets.control + " asks for a flat entry: " + half + " first");
    }
    if (!counted.flips) {
        const int done = flipsDone(flipCounter);
        lines.push_back(std::to_string(done) + (done == 1 ? " flip of " : " flips of ") +
                        std::to_string(flipsTarget(targets.flips)));
    }
    return lines;
}

}  // namespace judging
