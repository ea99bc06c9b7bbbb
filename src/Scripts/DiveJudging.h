#pragma once
// The rules by which a water entry meets the three targets of a dive. The level
// controller crosses and ticks its panel lines from these answers; the level
// solvability check asks the same questions, so the two can never disagree.
#include <string>
#include <vector>

namespace judging {

inline constexpr const char* kHead = "Head";
inline constexpr const char* kLegs = "Legs";
inline constexpr const char* kChest = "ChestCollider";
inline constexpr const char* kUpperLegs = "UpLegCollider";

// The collider that counts as the half entry of a dive type: the chest for a
// head-first dive, the upper legs for a feet-first one.
std::string halfEntryOf(const std::string& diveType);

// The entry read as a dive type: the half entry counts as the dive type itself.
std::string enteredType(const std::string& objectEntered, const std::string& diveType, const std::string& halfDiveType);

// Flips done: every started turn counts, so 1 degree is one flip, 360 one, 361 two.
int flipsDone(float flipCounter);

// The flips target text as a number; text that is not a whole number (the level
// reader reports such records before play) reads as 0.
int flipsTarget(const std::string& flipsText);

// Controls "A" and "B" ask for the half entry; every other control is always met.
bool isHalfEntryControl(const std::string& control);

struct Targets {
    std::string diveType;
    std::string halfDiveType;
    std::string control;
    std::string flips;
};

struct Verdict {
    bool control = true;
    bool diveType = true;
    bool flips = true;
    bool cleared() const { return control && diveType && flips; }
};

// Which targets this entry meets, before any target already met in an earlier try is excused.
Verdict judge(const Targets& targets, const std::string& objectEntered, float flipCounter);

// The body part a collider stands for, as the player names it: "Head",
// "Chest", "Thighs" or "Feet"; empty for another name.
std::string partName(const std::string& collider);

// For the player, one short line per target that `counted` says was missed:
// what happened and what the dive asks for ("Feet went in first: this dive
// asks for Head", "Control A asks for a flat entry: chest first",
// "1 flip of 2").
std::vector<std::string> missReasons(const Targets& targets, const std::string& objectEntered, float flipCounter,
                                     const Verdict& counted);

}  // namespace judging
