// Which targets a water entry meets: the dive type (half entries count as the
// type), the control ("A" and "B" ask for the half entry) and the flips (every
// started turn counts).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Scripts/DiveJudging.h"

namespace {
// A level's targets and the entry that met the water.
struct Dive {
    const char* diveType;
    const char* control;
    const char* flips;
    const char* entered;
    float flipCounter;
    judging::Targets targets() const { return {diveType, judging::halfEntryOf(diveType), control, flips}; }
};

struct JudgeCase {
    const char* name;
    Dive dive;
    bool control_, diveType_, flips_;
};

class DiveJudging : public ::testing::TestWithParam<JudgeCase> {};
}  // namespace

TEST_P(DiveJudging, MeetsTheTargetsItShould) {
    const JudgeCase& c = GetParam();
    const judging::Verdict v = judging::judge(c.dive.targets(), c.dive.entered, c.dive.flipCounter);
    EXPECT_EQ(v.control, c.control_);
    EXPECT_EQ(v.diveType, c.diveType_);
    EXPECT_EQ(v.flips, c.flips_);
    EXPECT_EQ(v.cleared(), c.control_ && c.diveType_ && c.flips_);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DiveJudging,
    ::testing::Values(
        // Dive type and half entries.
        JudgeCase{"HeadByChestWithA", {"Head", "A", "0", "ChestCollider", 0}, true, true, true},
        JudgeCase{"HeadByHeadWithA", {"Head", "A", "0", "Head", 0}, false, true, true},
        JudgeCase{"HeadByHeadWithC", {"Head", "C", "0", "Head", 0}, true, true, true},
        JudgeCase{"LegsByHeadWithC", {"Legs", "C", "0", "Head", 0}, true, false, true},
        JudgeCase{"LegsByUpperLegsWithB", {"Legs", "B", "0", "UpLegCollider", 0}, true, true, true},
        JudgeCase{"LegsByLegsWithB", {"Legs", "B", "0", "Legs", 0}, false, true, true},
        JudgeCase{"LegsByChestWithA", {"Legs", "A", "0", "ChestCollider", 0}, false, false, true},
        JudgeCase{"HeadByUpperLegsWithC", {"Head", "C", "0", "UpLegCollider", 0}, true, false, true},
        JudgeCase{"OtherColliderWithB", {"Head", "B", "0", "Arm", 0}, false, false, true},
        JudgeCase{"OtherColliderWithC", {"Legs", "C", "0", "Arm", 0}, true, false, true},
        JudgeCase{"LowercaseControlIsAlwaysMet", {"Head", "a", "0", "Head", 0}, true, true, true},
        // Flips: the ceiling of the rolled degrees over 360.
        JudgeCase{"NoRollNoFlipsNeeded", {"Legs", "C", "0", "Legs", 0}, true, true, true},
        JudgeCase{"OneDegreeIsAFlip", {"Legs", "C", "1", "Legs", 1}, true, true, true},
        JudgeCase{"ExactTurnIsOneFlip", {"Legs", "C", "2", "Legs", 360}, true, true, false},
        JudgeCase{"JustPastATurnIsTwo", {"Legs", "C", "2", "Legs", 361}, true, true, true},
        JudgeCase{"HalfADegreePastTwoTurnsIsThree", {"Head", "C", "3", "Head", 720.5f}, true, true, true},
        JudgeCase{"JustShortOfTwoTurnsIsTwo", {"Head", "C", "3", "Head", 719}, true, true, false},
        JudgeCase{"NoRollWithAFlipNeeded", {"Head", "C", "1", "Head", 0}, true, true, false}),
    [](const auto& info) { return info.param.name; });

TEST(DiveJudgingTargets, FlipsTextReadsAsAWholeNumber) {
    EXPECT_EQ(judging::flipsTarget("3"), 3);
    EXPECT_EQ(judging::flipsTarget("+2"), 2);
    EXPECT_EQ(judging::flipsTarget(""), 0);
    EXPECT_EQ(judging::flipsTarget("2 flips"), 0);
    // A target too large to hold can never be met, rather than always.
    EXPECT_EQ(judging::flipsTarget("99999999999999"), INT_MAX);
}

namespace {
struct ReasonCase {
    const char* name;
    Dive dive;
    bool excused;  // every target was met in an earlier try
    std::vector<std::string> reasons;
};

class MissReasons : public ::testing::TestWithParam<ReasonCase> {};
}  // namespace

// What the player reads after a miss names each counted miss once, with what
// went in and what the dive asks for; a target met earlier says nothing.
TEST_P(MissReasons, NameEachCountedMiss) {
    const ReasonCase& c = GetParam();
    const judging::Targets targets = c.dive.targets();
    judging::Verdict counted = judging::judge(targets, c.dive.entered, c.dive.flipCounter);
    if (c.excused) counted = {};
    EXPECT_EQ(judging::missReasons(targets, c.dive.entered, c.dive.flipCounter, counted), c.reasons);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissReasons,
    ::testing::Values(
        ReasonCase{"Cleared", {"Head", "A", "1", "ChestCollider", 200}, false, {}},
        ReasonCase{"FeetForAHeadDive", {"Head", "C", "0", "Legs", 0}, false, {"Feet went in first: this dive asks for Head"}},
        ReasonCase{"HeadForALegsDive", {"Legs", "C", "0", "Head", 0}, false, {"Head went in first: this dive asks for Legs"}},
        ReasonCase{"FullHeadWhereAFlatOneIsAsked", {"Head", "A", "0", "Head", 0}, false,
                   {"Control A asks for a flat entry: chest first"}},
        ReasonCase{"FullFeetWhereAFlatOneIsAsked", {"Legs", "B", "0", "Legs", 0}, false,
                   {"Control B asks for a flat entry: thighs first"}},
        ReasonCase{"OneFlipShort", {"Legs", "C", "2", "Legs", 300}, false, {"1 flip of 2"}},
        ReasonCase{"NoFlipAtAll", {"Legs", "C", "3", "Legs", 0}, false, {"0 flips of 3"}},
        ReasonCase{"EverythingMissed", {"Head", "A", "2", "UpLegCollider", 10}, false,
                   {"Thighs went in first: this dive asks for Head", "Control A asks for a flat entry: chest first",
                    "1 flip of 2"}},
        ReasonCase{"MissesMetInAnEarlierTry", {"Head", "A", "2", "Legs", 0}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });
