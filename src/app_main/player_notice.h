#pragma once
// What the player must be told in the window, not only in the log: for now the
// text goes to the log as an error (and so to the terminal); a toast on the
// screen takes its place once the engine has one.
#include <string>

void showPlayerNotice(const std::string& text);
