#pragma once
// A bare engine with one scene holding one audio source, and clips whose
// samples say where they are, so a rendered buffer shows the playing position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace audio_test {

// A clip at `rate` samples per second whose sample i is (i + 1) / 1000, so
// a value read back names its sample index and silence (0) stands out.
inline pal::AudioClipRef rampClip(int samples, int rate = 100) {
    pal::AudioClip c{"ramp", rate, {}};
    for (int i = 0; i < samples; ++i) c.samples.push_back(float(i + 1) / 1000.0f);
    return std::make_shared<const pal::AudioClip>(std::move(c));
}

struct AudioFixture : ::testing::Test {
    pal::Engine engine;
    pal::AudioSource* source = nullptr;

    // One object "speaker" with a source playing a 1 s ramp, set up by `setup`
    // before the object wakes.
    template <class Setup>
    void build(Setup setup) {
        engine.registerScene("S", 0, [this, setup] {
            source = &pal::Object::create("speaker").addComponent<pal::AudioSource>();
            source->clip = rampClip(100);
            setup(*source);
        });
        engine.loadSceneNow("S");
    }
    void build() {
        build([](pal::AudioSource&) {});
    }
    pal::AudioMixer& mixer() { return engine.ensureService<pal::AudioMixer>(); }
    // Renders `frames` frames and returns the left channel (right is the same).
    std::vector<float> render(int frames) {
        std::vector<float> stereo(2 * size_t(frames), -9.0f);
        mixer().mix(stereo.data(), frames);
        std::vector<float> left;
        for (int f = 0; f < frames; ++f) {
            EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]) << "frame " << f;
            left.push_back(stereo[2 * f]);
        }
        return left;
    }
};

}  // namespace audio_test
