/*
 * Sends the player's notice to the log as an error.
 */
#include "player_notice.h"

#include "platform/core/log.h"

void showPlayerNotice(const std::string& text) { pal::log::error(text); }
