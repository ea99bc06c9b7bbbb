#pragma once
// What the player is told of a share once the share sheet reports: where the
// file is ("Saved to Pictures/Palomerra"), that it was handed on ("Shared."),
// or `failure` ("The picture could not be saved."); nothing when they closed
// the share sheet themselves. A failure's reason goes to the log.
#include <string>

#include "platform/services/share_sheet.h"

namespace share_report {

std::string messageFor(const pal::ShareResult& result, const std::string& failure);

}  // namespace share_report
