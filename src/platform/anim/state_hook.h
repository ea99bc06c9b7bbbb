#pragma once
// What an animator tells about the state it plays, and the hooks that game
// code sits on a state to hear when it is entered, played and left.
#include <string>

namespace pal {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    // Progress through the clip: 0 at entry, 1 at the end of the first play,
    // and on past 1 as the state keeps running (2 after a second loop).
    float normalizedTime = 0;
    // Game seconds since the state was entered.
    float time = 0;
    float length = 1;
    bool loop = false;

    // Where to pose the clip, in [0, 1]: a looping clip wraps round, a
    // one-shot one holds its last pose.
    float clipPosition() const;
};

// The base of the game's state hooks. Each animator gets its own instances
// (made by the controller's factories), so a hook may keep per-diver state.
class StateHook {
public:
    virtual ~StateHook() = default;
    // In the animator's evaluation of the frame in which the state is entered.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    // In every later evaluation while the state stays current.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    // When a transition or Play leaves the state; `info` holds its final times.
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace pal
