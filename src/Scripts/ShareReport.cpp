#include "Scripts/ShareReport.h"

#include "platform/core/log.h"

namespace share_report {

std::string messageFor(const pal::ShareResult& result, const std::string& failure) {
    switch (result.outcome) {
        case pal::ShareResult::Outcome::Saved:
            return "Saved to " + result.place;
        case pal::ShareResult::Outcome::Handed:
            return "Shared.";
        case pal::ShareResult::Outcome::Cancelled:
            return "";
        case pal::ShareResult::Outcome::Failed:
            break;
    }
    pal::log::warning("nothing was shared: " + result.reason);
    return failure;
}

}  // namespace share_report
