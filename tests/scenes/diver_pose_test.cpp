// What the player sees in the air is what is judged: at every turn of the
// flying diver, gliding or rolling, the drawn part that hangs lowest belongs to
// the collider that meets the water first.
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <sstream>

#include "shared/StoreKeys.h"
#include "platform/draw/geometry.h"
#include "platform/draw/shape_renderer.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"
#include "scenes/dive_level_fixture.h"
#include "scenes/divers/diver_look.h"

namespace {
// The drawn parts that stand for each judged collider. Shins run from the knee
// to the feet, so they stand for neither.
const std::map<std::string, std::string> kDrawnAs = {
    {"Face", "Head"},
    {"Hair", "Head"},
    {"Cap", "Head"},
    {"Eye", "Head"},
    {"Ponytail", "Head"},
    {"Arm", "ChestCollider"},
    {"Body", "ChestCollider"},
    {"Stripe", "ChestCollider"},
    {"Thigh", "UpLegCollider"},
    {"Trunks", "UpLegCollider"},
    {"Foot", "Legs"},
};

// The lowest world point of an object's own shape.
float lowestDrawn(const pal::ShapeRenderer& s) {
    const glm::mat4 toWorld = s.object().localToWorld();
    float lowest = 1e9f;
    for (glm::vec2 p : s.localOutline(200)) lowest = std::min(lowest, pal::geometry::apply(toWorld, p).y);
    return lowest;
}

// Every shape drawn under `o`, with the judged part it stands for.
void drawnParts(const pal::Object& o, std::map<std::string, float>& lowest) {
    if (auto* s = o.getComponent<pal::ShapeRenderer>()) {
        auto part = kDrawnAs.find(o.name());
        if (part != kDrawnAs.end()) {
            float& y = lowest.try_emplace(part->second, 1e9f).first->second;
            y = std::min(y, lowestDrawn(*s));
        }
    }
    for (const auto& child : o.children()) drawnParts(*child, lowest);
}

std::string lowestOf(const std::map<std::string, float>& heights) {
    std::string name;
    float lowest = 1e9f;
    for (const auto& [n, y] : heights)
        if (y < lowest) lowest = y, name = n;
    return name;
}

constexpr int kStepDegrees = 2;
// Within about a frame of rolling (8 degrees) of a change of the part in
// first, the drawn outline and the colliders may disagree.
constexpr int kSlackSteps = 8 / kStepDegrees;

class DiverPoseTest : public DiveLevelTest {
protected:
    // At `degrees` of turn: the collider lowest, and the judged part the lowest drawn shape stands for.
    std::pair<std::string, std::string> lowestAt(pal::Object& flyer, float degrees) {
        flyer.setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        std::map<std::string, float> judged, drawn;
        for (const char* name : {"Head", "ChestCollider", "UpLegCollider", "Legs"})
            judged[name] = must(std::string("Diver/Flyer/") + name).getComponent<pal::Collider>()->bounds().min.y;
        drawnParts(flyer, drawn);
        return {lowestOf(judged), lowestOf(drawn)};
    }
};
}  // namespace

TEST_F(DiverPoseTest, TheLowestDrawnPartIsTheOneThatGoesInFirst) {
    for (int diver = 0; diver < divers::kDiverCount; ++diver) {  // short hair, a cap, a ponytail
        SCOPED_TRACE("diver " + std::to_string(diver + 1));
        pal::Prefs::SetInt(keys::SelectedPlayer, diver);
        startLevel(0);
        pal::Object& flyer = must("Diver/Flyer");
        flyer.setActive(true);
        auto* animator = flyer.getComponent<pal::Animator>();
        // Gliding the hands rise and fall over 0.8 s: a quarter and three
        // quarters through it they are at the top and the bottom.
        const struct {
            const char* name;
            bool rolling;
            int frames;
        } poses[] = {{"gliding, hands up", false, 12}, {"gliding, hands down", false, 24}, {"rolling", true, 2}};
        for (const auto& pose : poses) {
            SCOPED_TRACE(pose.name);
            animator->SetBool("Rolling", pose.rolling);
            frames(pose.frames);
            std::vector<std::pair<std::string, std::string>> seen;
            for (int degrees = 0; degrees < 360; degrees += kStepDegrees)
                seen.push_back(lowestAt(flyer, float(degrees)));
            std::ostringstream disagree;
            std::map<std::string, int> judgedTurns;
            for (size_t k = 0; k < seen.size(); ++k) {
                ++judgedTurns[seen[k].first];
                const auto& before = seen[(k + seen.size() - kSlackSteps) % seen.size()].first;
                const auto& after = seen[(k + kSlackSteps) % seen.size()].first;
                if (before == seen[k].first && after == seen[k].first && seen[k].second != seen[k].first)
                    disagree << " at " << kStepDegrees * int(k) << " degrees " << seen[k].first << " goes in, "
                             << seen[k].second << " is drawn lowest;";
            }
            EXPECT_EQ(disagree.str(), "");
            // The head and the feet lead over about 35 degrees each: no target asks
            // for them alone (the half entry counts as the dive type), so the
            // chest and the thighs, which the flat entries ask for, get the rest.
            for (const auto& [name, least] : {std::pair{"Head", 30}, std::pair{"Legs", 30},
                                              std::pair{"ChestCollider", 130}, std::pair{"UpLegCollider", 130}})
                EXPECT_GE(judgedTurns[name] * kStepDegrees, least) << name << " leads over too little of the turn";
        }
    }
}
