/*
 * Assembles a diver as a tree of bare joints with drawn shapes hanging from them. Arms and head
 * hang from the torso joint, while the legs hang from the waist, so turning the torso leaves the
 * legs where they are. buildBody makes the tree and stores the joints in the pose as plain
 * pointers, which hold only as long as the objects under the waist live.
 */
#include "scenes/divers/diver_body.h"

#include <algorithm>
#include <string>

#include "Scripts/DiverPose.h"
#include "platform/core/object.h"
#include "platform/draw/shape_renderer.h"

namespace divers {

namespace {
// Back limbs, torso, head, front limbs: drawn in this order, between the
// rocks and the front of the sea.
enum Layer { kBack = 1, kTorso = 2, kHead = 3, kFront = 4 };

pal::ShapeRenderer& part(const std::string& name, pal::Object& parent, glm::vec2 at, pal::ShapeKind kind,
                         glm::vec2 size, pal::Color color, int layer) {
    pal::Object& o = pal::Object::create(name, &parent);
    o.setLocalPosition({at, 0});
    pal::ShapeRenderer& s = o.addComponent<pal::ShapeRenderer>();
    s.kind = kind;
    s.size = size;
    // Half the shorter side rounds the narrow ends fully: a thigh of 0.26 by 0.8 gets 0.13. A
    // circle takes half its width, so the 0.5 face gets 0.25.
    s.radius = kind == pal::ShapeKind::Circle ? size.x / 2 : std::min(size.x, size.y) / 2;
    s.color = color;
    s.sortingOrder = layer;
    s.outlineWidth = 0.03f;
    s.outlineColor = pal::Color(0, 0, 0, 0.35f);
    return s;
}

// A joint draws nothing. Its origin is the pivot, so parts are placed relative to it and follow
// when it turns.
pal::Object& joint(const std::string& name, pal::Object& parent, glm::vec2 at) {
    pal::Object& o = pal::Object::create(name, &parent);
    o.setLocalPosition({at, 0});
    return o;
}

// A leg from the hip joint: thigh, knee joint, shin and foot. Returns the knee.
pal::Object& leg(const std::string& side, pal::Object& hip, const DiverLook& look, int layer) {
    part("Thigh", hip, {0, -0.36f}, pal::ShapeKind::Capsule, {0.26f, 0.8f}, look.skin, layer);
    part("Trunks", hip, {0, -0.12f}, pal::ShapeKind::RoundedRect, {0.3f, 0.3f}, look.suit, layer);
    // The thigh is centred at -0.36 and 0.8 long, so it ends at -0.76, a little past the knee, and
    // no gap opens when the knee bends. The foot's underside lies about 0.8 below the knee, which
    // puts it about 1.5 below the waist and agrees with kWaistHeight.
    pal::Object& knee = joint("Knee" + side, hip, {0, -0.72f});
    part("Shin", knee, {0, -0.36f}, pal::ShapeKind::Capsule, {0.21f, 0.78f}, look.skin, layer);
    part("Foot", knee, {0.07f, -0.74f}, pal::ShapeKind::RoundedRect, {0.3f, 0.11f}, look.skin, layer);
    return knee;
}

// Returns the shoulder, since the arm is one piece without an elbow.
pal::Object& arm(const std::string& side, pal::Object& torso, const DiverLook& look, int layer) {
    pal::Object& shoulder = joint("Shoulder" + side, torso, {0, 0.78f});
    part("Arm", shoulder, {0, -0.34f}, pal::ShapeKind::Capsule, {0.17f, 0.74f}, look.skin, layer);
    return shoulder;
}

void head(pal::Object& torso, const DiverLook& look) {
    pal::Object& neck = joint("Neck", torso, {0, 1.1f});
    part("Face", neck, {0, 0}, pal::ShapeKind::Circle, {0.5f, 0.5f}, look.skin, kHead);
    // The cap takes the place of hair, so longHair has no effect on a look that has cap set.
    if (look.cap) {
        part("Cap", neck, {-0.02f, 0.1f}, pal::ShapeKind::RoundedRect, {0.54f, 0.32f}, look.trim, kHead);
        return;
    }
    part("Hair", neck, {-0.04f, 0.12f}, pal::ShapeKind::RoundedRect, {0.52f, 0.26f}, look.hair, kHead);
    if (look.longHair) part("Ponytail", neck, {-0.3f, -0.02f}, pal::ShapeKind::Capsule, {0.14f, 0.42f}, look.hair, kHead);
    part("Eye", neck, {0.15f, 0.02f}, pal::ShapeKind::Circle, {0.06f, 0.06f}, pal::Color::hex(0x1a1a1a), kHead);
}
}  // namespace

// Sets the seven joint pointers of the pose but not its animator, which the caller provides.
void buildBody(pal::Object& waist, const DiverLook& look, DiverPose& pose) {
    pal::Object& hipBack = joint("HipBack", waist, {-0.04f, 0});
    pose.thighBack = &hipBack;
    pose.shinBack = &leg("Back", hipBack, look, kBack);

    pal::Object& torso = joint("Torso", waist, {0, 0});
    pose.torso = &torso;
    pose.armBack = &arm("Back", torso, look, kBack);
    part("Body", torso, {0, 0.42f}, pal::ShapeKind::RoundedRect, {0.5f, 0.9f}, look.suit, kTorso);
    part("Stripe", torso, {0, 0.5f}, pal::ShapeKind::Rect, {0.5f, 0.1f}, look.trim, kTorso);
    head(torso, look);
    pose.armFront = &arm("Front", torso, look, kFront);

    // The hips sit 0.04 to either side of the waist, so the legs do not quite cover each other
    // when they hang straight.
    pal::Object& hipFront = joint("HipFront", waist, {0.04f, 0});
    pose.thighFront = &hipFront;
    pose.shinFront = &leg("Front", hipFront, look, kFront);
}

}  // namespace divers
