#pragma once
// The ring a water entry spreads over the surface: it grows from the splash
// and fades out. A cleaner entry (EntryCleanliness) spreads a wider, brighter
// ring with a bolder edge. It lies flat on the water, whatever way its object
// was turned, at `surfaceY`. It moves on by game time; a replay, which holds
// game time still, moves it on itself (simulate).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/draw/shape_renderer.h"

class SplashRing : public pal::Component {
public:
    // The radius a ring reaches, in world units, for the roughest and the cleanest entry.
    static constexpr float kRoughReach = 1.3f;
    static constexpr float kCleanReach = 3.4f;
    static constexpr float kSeconds = 1.2f;  // from the entry until it has faded
    static constexpr float kFlatten = 0.3f;  // its height over its width: seen from the side

    pal::Handle<pal::ShapeRenderer> ring;
    float surfaceY = 0.0f;

    // 0..1; outside (or not a number) is taken as the nearest end.
    void setCleanliness(float cleanliness);
    float cleanliness() const { return cleanliness_; }
    // The radius the ring spreads to.
    float reach() const;

    void simulate(float dt);
    void Start() override { simulate(0); }
    void Update() override;

private:
    float cleanliness_ = 0;
    float age_ = 0;
};
