#pragma once
// The samples of a clip as the mixer plays them: those it holds, or its
// stream read whole.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace testing_support {

// Nothing, with `error` set, when the stream cannot be opened or ends before its length.
std::optional<std::vector<float>> samplesOf(const pal::AudioClip& clip, std::string& error);
// The same where the test expects a whole clip: a failure is reported and no samples come back.
std::vector<float> samplesOf(const pal::AudioClip& clip);

}  // namespace testing_support
