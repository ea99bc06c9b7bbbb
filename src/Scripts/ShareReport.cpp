/*
 * Maps each share outcome to the player's message; only a failure leaves the switch to be logged.
 */
#include "Scripts/ShareReport.h"

#include "platform/core/log.h"
#include "platform/i18n/tr.h"

namespace share_report {

std::string messageFor(const pal::ShareResult& result, const std::string& failure) {
    switch (result.outcome) {
        case pal::ShareResult::Outcome::Saved:
            // The place is translated separately before it fills the translated sentence.
            return pal::fill(pal::tr("Saved to {place}"), {{"place", pal::tr(result.place)}});
        case pal::ShareResult::Outcome::Handed:
            return pal::tr("Shared.");
        case pal::ShareResult::Outcome::Cancelled:
            return "";
        case pal::ShareResult::Outcome::Failed:
            break;
    }
    pal::log::warning("nothing was shared: " + result.reason);
    // Returned as given, so the caller passes it already translated.
    return failure;
}

}  // namespace share_report
