#pragma once
// Lends the replay to the automation driver: `replay` taps the shown WATCH
// control, `expect replaying true|false` reads whether a replay plays, and
// the dump gains "replayFrames", the recorded frames of the last dive.
namespace replay {
void lendToAutomation();
}
