/*
 * Copies the samples a clip holds, or drains a fresh reader of its stream up to the clip's count;
 * the one-argument form turns the other's error into a test failure.
 */
#include "support/clip_samples.h"

#include <gtest/gtest.h>

namespace testing_support {

std::optional<std::vector<float>> samplesOf(const pal::AudioClip& clip, std::string& error) {
    if (!clip.stream) return std::vector<float>(clip.samples);
    const auto reader = clip.stream->open();
    if (!reader) {
        error = "the stream cannot be opened";
        return std::nullopt;
    }
    std::vector<float> out(size_t(clip.count()));
    size_t at = 0;
    while (at < out.size()) {
        const long n = reader->read(out.data() + at, long(out.size() - at));
        // A read may give fewer samples than asked, so the loop goes on from `at`; zero or less
        // ends it short.
        if (n <= 0) break;
        at += size_t(n);
    }
    if (at < out.size()) {
        error = "the stream is damaged after sample " + std::to_string(at);
        return std::nullopt;
    }
    return out;
}

std::vector<float> samplesOf(const pal::AudioClip& clip) {
    std::string error;
    auto samples = samplesOf(clip, error);
    EXPECT_TRUE(samples) << clip.name << ": " << error;
    return samples ? std::move(*samples) : std::vector<float>{};
}

}  // namespace testing_support
