#pragma once
// A carousel cell's lock: while its diver is locked the portrait is dimmed and
// a padlock sits over it; once unlocked (by coins, an advertisement or a stored
// value from an earlier run) the portrait is drawn in full and the lock goes.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace gallery {

class LockedLook : public pal::Component {
public:
    int diver = 0;
    pal::Handle<pal::Image> portrait;
    pal::ObjectRef padlock;

    void LateUpdate() override;
};

}  // namespace gallery
