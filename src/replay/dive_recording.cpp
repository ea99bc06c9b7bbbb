/*
 * Records a diver's pose frame by frame and poses it again later. begin() fixes the list of
 * descendants; snapshot() stores one pose per list entry and apply() reads them back by the same
 * index, so a frame fits only the list it was made from. capture() stores snapshots with their
 * time, and frameAt() finds one by binary search, which needs capture times that do not decrease.
 */
#include "replay/dive_recording.h"

#include <algorithm>

#include "Scripts/DiveJudging.h"
#include "platform/draw/camera.h"
#include "platform/i18n/tr.h"

namespace replay {
namespace {
void collectParts(pal::Object& o, std::vector<pal::ObjectRef>& out) {
    for (const auto& child : o.children()) {
        out.emplace_back(child.get());
        collectParts(*child, out);
    }
}
}  // namespace

void DiveRecording::begin(pal::Object& diver) {
    diver_ = &diver;
    parts_.clear();
    collectParts(diver, parts_);
    frames_.clear();
    frames_.reserve(kMaxFrames);
    entry_ = {};
}

DiveFrame DiveRecording::snapshot(const pal::Object* camera) const {
    DiveFrame f;
    if (const pal::Object* d = diver_.get()) {
        f.diverPosition = d->position();
        f.diverRotation = d->rotation();
    }
    f.parts.reserve(parts_.size());
    for (const pal::ObjectRef& p : parts_) {
        const pal::Object* o = p.get();
        // A part that is gone still takes a slot, with a default pose, so the parts after it keep
        // their index.
        f.parts.push_back(o ? PartPose{o->localPosition(), o->localRotation(), o->localScale(), o->activeSelf()}
                            : PartPose{});
    }
    if (camera) {
        f.cameraPosition = camera->position();
        if (const auto* view = camera->getComponent<pal::Camera>()) f.cameraSize = view->orthographicSize;
    }
    return f;
}

bool DiveRecording::capture(float time, const pal::Object* camera) {
    if (!diver_ || frames_.size() >= kMaxFrames) return false;
    DiveFrame f = snapshot(camera);
    f.time = time;
    frames_.push_back(std::move(f));
    return true;
}

void DiveRecording::noteEntry(float time, std::string part, glm::vec3 where, float cleanliness) {
    // Replaces the whole entry, miss reason included, so noteMissReason() has to come after this
    // call to last.
    entry_ = {true, time, std::move(part), where, {}, cleanliness};
}

void DiveRecording::apply(const DiveFrame& frame, pal::Object* camera) const {
    if (pal::Object* d = diver_.get()) {
        d->setPosition(frame.diverPosition);
        d->setRotation(frame.diverRotation);
    }
    for (size_t k = 0; k < parts_.size() && k < frame.parts.size(); ++k) {
        pal::Object* o = parts_[k].get();
        if (!o) continue;
        const PartPose& p = frame.parts[k];
        o->setLocalPosition(p.position);
        o->setLocalRotation(p.rotation);
        o->setLocalScale(p.scale);
        if (o->activeSelf() != p.active) o->setActive(p.active);
    }
    if (camera) {
        camera->setPosition(frame.cameraPosition);
        // A size of 0 is what snapshot() leaves when it finds no camera component; the current
        // size then stays.
        if (auto* view = camera->getComponent<pal::Camera>(); view && frame.cameraSize > 0)
            view->orthographicSize = frame.cameraSize;
    }
}

const DiveFrame& DiveRecording::frameAt(float time) const {
    static const DiveFrame none;
    if (frames_.empty()) return none;
    // Finds the first frame later than `time`; the one before it is the answer. With frames at 0,
    // 0.1 and 0.2, a time of 0.15 gives the frame at 0.1.
    auto after = std::upper_bound(frames_.begin(), frames_.end(), time,
                                  [](float t, const DiveFrame& f) { return t < f.time; });
    return after == frames_.begin() ? frames_.front() : *(after - 1);
}

std::string entryPartLabel(const std::string& colliderName) {
    if (colliderName == judging::kHead) return pal::tr("Head first");
    if (colliderName == judging::kChest) return pal::tr("Chest first");
    if (colliderName == judging::kUpperLegs) return pal::tr("Thighs first");
    if (colliderName == judging::kLegs) return pal::tr("Feet first");
    return colliderName;
}

}  // namespace replay
