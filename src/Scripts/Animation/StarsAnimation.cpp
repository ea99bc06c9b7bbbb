/*
 * Chains one tween per star: its updates reach fillStar, which finds the image through the shared
 * currIndex, and its completion calls animate_stars for the next index.
 */
#include "Scripts/Animation/StarsAnimation.h"

#include "Scripts/LevelSounds.h"

#include "platform/tween/tween.h"

void StarsAnimation::animate_stars(int iteration) {
    currIndex = iteration;
    // The chain ends at totalStars or the image count, whichever is smaller; a missing child ends
    // it too.
    if (iteration >= totalStars || iteration >= int(star.size())) return;
    pal::Object* holder = stars.get();
    pal::Object* current = holder ? holder->child(size_t(iteration)) : nullptr;
    if (!current) return;
    current->setActive(true);
    level_sounds::star();
    pal::TweenParams p;
    p.time = 0.5f;
    p.onComplete = pal::Completion::call<StarsAnimation, int>(this, &StarsAnimation::animate_stars, iteration + 1);
    pal::Tween::Value(*current, 0.0f, 1.0f, [self = pal::Handle<StarsAnimation>(this)](float v) {
        if (self) self->fillStar(v);
    }, p);
}

void StarsAnimation::fillStar(float value) {
    if (currIndex < 0 || currIndex >= int(star.size())) return;
    if (pal::Image* image = star[size_t(currIndex)].get()) image->fillAmount = value;
}
