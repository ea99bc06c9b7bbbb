/*
 * Judges an entry against the level's targets and words the reasons for a miss. judge compares
 * control, dive type and flips separately, and missReasons turns each failed part of a verdict
 * into a translated line. Both count flips through flipsDone and flipsTarget, so the numbers shown
 * are those compared.
 */
#include "Scripts/DiveJudging.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/i18n/tr.h"

namespace judging {

std::string halfEntryOf(const std::string& diveType) { return diveType == kHead ? kChest : kUpperLegs; }

// Entering with the half-entry part counts as the full dive type: for a head dive whose half type
// is the chest, chest first still gives the head.
std::string enteredType(const std::string& objectEntered, const std::string& diveType, const std::string& halfDiveType) {
    return objectEntered == halfDiveType ? diveType : objectEntered;
}

// Rounds up, so a turn that has begun counts: 300 degrees is 1 flip, 361 is 2.
int flipsDone(float flipCounter) { return int(std::ceil(double(flipCounter) / 360.0)); }

int flipsTarget(const std::string& flipsText) {
    int value = 0;
    const char* first = flipsText.data();
    // std::from_chars takes a minus sign but no plus, so the plus is stepped over.
    if (!flipsText.empty() && flipsText[0] == '+') ++first;
    const char* last = flipsText.data() + flipsText.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be a number: "2x" gives 0, a target that 0 flips already meet.
    if (end != last) return 0;
    // A target too large to hold is one no dive can reach, not one every dive meets.
    if (ec == std::errc::result_out_of_range) return flipsText[0] == '-' ? 0 : std::numeric_limits<int>::max();
    return ec == std::errc() ? value : 0;
}

bool isHalfEntryControl(const std::string& control) { return control == "A" || control == "B"; }

Verdict judge(const Targets& targets, const std::string& objectEntered, float flipCounter) {
    Verdict v;
    // Controls other than A and B ask nothing of the entry, so this part passes for them.
    v.control = !isHalfEntryControl(targets.control) || objectEntered == targets.halfDiveType;
    v.diveType = targets.diveType == enteredType(objectEntered, targets.diveType, targets.halfDiveType);
    v.flips = flipsDone(flipCounter) >= flipsTarget(targets.flips);
    return v;
}

std::string partName(const std::string& collider) {
    if (collider == kHead) return N_("Head");
    if (collider == kChest) return N_("Chest");
    if (collider == kUpperLegs) return N_("Thighs");
    if (collider == kLegs) return N_("Feet");
    return "";
}

namespace {
std::string shownPart(const std::string& collider) {
    const std::string part = partName(collider);
    // A collider without a known part name is shown under its own name.
    return part.empty() ? collider : pal::tr(part);
}

std::string shownDiveType(const std::string& diveType) {
    if (diveType == kHead) return pal::trc("dive type", "Head");
    if (diveType == kLegs) return pal::trc("dive type", "Legs");
    return diveType;
}
}  // namespace

// The verdict comes from the caller and is not worked out again here; one with no failed part
// gives an empty list.
std::vector<std::string> missReasons(const Targets& targets, const std::string& objectEntered, float flipCounter,
                                     const Verdict& counted) {
    std::vector<std::string> lines;
    if (!counted.diveType)
        lines.push_back(pal::fill(pal::tr("{part} went in first: this dive asks for {type}"),
                                  {{"part", shownPart(objectEntered)}, {"type", shownDiveType(targets.diveType)}}));
    if (!counted.control) {
        const char* flat = targets.halfDiveType == kChest ? N_("Control {control} asks for a flat entry: chest first")
                                                          : N_("Control {control} asks for a flat entry: thighs first");
        lines.push_back(pal::fill(pal::tr(flat), {{"control", targets.control}}));
    }
    if (!counted.flips) {
        const int done = flipsDone(flipCounter);
        // The plural form takes an unsigned count, where a negative one would wrap to a huge
        // number, so it is held at 0.
        lines.push_back(pal::fill(pal::trn("{done} flip of {target}", "{done} flips of {target}", uint64_t(std::max(done, 0))),
                                  {{"done", pal::i18n::number(done)},
                                   {"target", pal::i18n::number(flipsTarget(targets.flips))}}));
    }
    return lines;
}

}  // namespace judging
