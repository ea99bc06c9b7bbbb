#pragma once
// Fills a row of stars one after another once the row is first shown: each
// star's image fill runs from 0 to 1 in half a second, then the next follows.
// Each star chimes as it appears.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class StarsAnimation : public pal::Component {
public:
    pal::ObjectRef stars;                     // child n is star n, shown when its fill starts
    std::vector<pal::Handle<pal::Image>> star;  // element n is the fillable image of star n
    int totalStars = 3;

    void Start() override { animate_stars(0); }
    void animate_stars(int iteration);
    void fillStar(float value);

private:
    int currIndex = 0;
};
