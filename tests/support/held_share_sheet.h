#pragma once
// A share sheet that answers frames later, as the browser's does: it keeps
// each share's answer for the test to give.
#include <vector>

#include "platform/services/share_sheet.h"

class HeldShareSheet : public pal::ShareSheet {
public:
    explicit HeldShareSheet(std::vector<pal::ShareDone>& held) : held_(held) {}
    void share(const pal::ShareContent&, pal::ShareDone done) override { held_.push_back(std::move(done)); }

private:
    std::vector<pal::ShareDone>& held_;
};
