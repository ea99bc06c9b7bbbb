// What the mixer renders for an audio device: the right samples at the right
// place, silence for muted sources that still move on, loops, ends, and a
// callback thread that may pull samples while the main thread changes sources.
#include <gtest/gtest.h>

#include <limits>

#include <atomic>
#include <thread>

#include "audio_test_support.h"
#include "platform/core/log.h"

using namespace pal;
using audio_test::AudioFixture;
using audio_test::rampClip;

namespace {
struct AudioMixerTest : AudioFixture {
    void SetUp() override { mixer().setOutputRate(100); }  // one output frame per ramp sample
};

float at(int index) { return float(index + 1) / 1000.0f; }
}  // namespace

// Changes made between frames belong to the next frame, so a source started
// before a frame of 0.1 s reaches the device 10 samples in.


TEST_F(AudioMixerTest, RendersAtVolumeAndMutedSourcesMoveOnInSilence) {
    build([](AudioSource& s) { s.playOnAwake = true; s.volume = 0.5f; });
    engine.frame(0.1f);
    auto first = render(10);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(first[i], 0.5f * at(10 + i)) << i;

    source->mute = true;
    engine.frame(0.1f);
    for (float v : render(20)) EXPECT_EQ(v, 0.0f);
    // Unmuted, it is heard where its cursor has got to, not from the start.
    source->mute = false;
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(render(1)[0], 0.5f * at(40));
}

TEST_F(AudioMixerTest, LoopWrapsAndOneShotEndsInSilence) {
    build([](AudioSource& s) {
        s.clip = rampClip(4);
        s.loop = true;
        s.playOnAwake = true;
    });
    engine.frame(0.01f);
    auto looped = render(6);
    EXPECT_FLOAT_EQ(looped[0], at(1));
    EXPECT_FLOAT_EQ(looped[2], at(3));
    EXPECT_FLOAT_EQ(looped[3], at(0));
    EXPECT_FLOAT_EQ(looped[5], at(2));

    source->loop = false;
    engine.frame(0.01f);
    auto ended = render(3);
    EXPECT_FLOAT_EQ(ended[0], at(3));
    EXPECT_EQ(ended[1], 0.0f);
    EXPECT_EQ(ended[2], 0.0f);
}

TEST_F(AudioMixerTest, PlayAgainAndJumpsRestartTheDevicesCursor) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    engine.frame(0.1f);
    render(50);
    source->Play();
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(render(1)[0], at(10));
    source->setTime(0.75f);
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(render(1)[0], at(85));
    source->Stop();
    engine.frame(0.1f);
    EXPECT_EQ(render(1)[0], 0.0f);
}

TEST_F(AudioMixerTest, SumsSourcesClampsTheSumAndResamples) {
    build([](AudioSource& s) {
        s.clip = std::make_shared<const AudioClip>(AudioClip{"loud", 100, std::vector<float>(100, 0.7f)});
        s.playOnAwake = true;
        s.volume = 4.0f;  // clamped to 1
    });
    auto& second = engine.find("speaker")->addComponent<AudioSource>();
    second.clip = rampClip(100);
    second.playOnAwake = true;
    second.Play();
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(render(1)[0], 0.7f + at(10));
    source->clip = std::make_shared<const AudioClip>(AudioClip{"loud", 100, std::vector<float>(100, 1.0f)});
    engine.frame(0.1f);
    EXPECT_EQ(render(1)[0], 1.0f);
    // A damaged clip's samples that are not numbers are heard as silence, not noise.
    source->clip = std::make_shared<const AudioClip>(
        AudioClip{"damaged", 100, std::vector<float>(100, std::numeric_limits<float>::quiet_NaN())});
    engine.frame(0.1f);
    EXPECT_EQ(render(1)[0], 0.0f);

    // A device at half the clip's rate takes every other sample.
    source->Stop();
    second.Play();
    mixer().setOutputRate(50);
    engine.frame(0.1f);
    auto half = render(3);
    EXPECT_FLOAT_EQ(half[1], at(12));
    EXPECT_FLOAT_EQ(half[2], at(14));
}

TEST_F(AudioMixerTest, ADestroyedSourceLeavesTheMix) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    engine.frame(0.1f);
    EXPECT_NE(render(1)[0], 0.0f);
    engine.destroy(engine.find("speaker"));
    engine.frame(0.1f);
    EXPECT_EQ(render(1)[0], 0.0f);
}

TEST_F(AudioMixerTest, AMixIntoNoBufferOrOfNoFramesWritesNothing) {
    build([](AudioSource& s) { s.playOnAwake = true; });
    engine.frame(0.1f);
    mixer().mix(nullptr, 64);
    float one[2] = {5, 5};
    mixer().mix(one, 0);
    EXPECT_EQ(one[0], 5.0f);
    EXPECT_EQ(one[1], 5.0f);
}

TEST_F(AudioMixerTest, AnOutputRateOfZeroIsIgnoredWithAWarning) {
    log::Capture cap;
    mixer().setOutputRate(0);
    EXPECT_EQ(mixer().outputRate(), 100);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "audio output rate 0 ignored"));
}

// The device callback runs on its own thread. Here one pulls samples without
// pause while the main thread starts, mutes, re-clips and destroys sources and
// drops the clip library; the sanitizer build turns any use after free into a
// failure, and every sample must stay a number in range.
TEST_F(AudioMixerTest, CallbackThreadMixesWhileTheMainThreadChangesSources) {
    mixer().setOutputRate(44100);
    engine.registerScene("busy", 1, [] {});
    engine.loadSceneNow("busy");
    std::atomic<bool> done{false};
    std::atomic<bool> bad{false};
    std::atomic<long> blocks{0};
    std::thread device([&] {
        std::vector<float> buf(2 * 256);
        while (!done.load()) {
            mixer().mix(buf.data(), 256);
            for (float v : buf)
                if (!(v >= -1.0f && v <= 1.0f)) bad = true;
            ++blocks;
        }
    });
    auto waitForABlock = [&] {
        const long seen = blocks.load();
        while (blocks.load() == seen) std::this_thread::yield();
    };
    waitForABlock();
    for (int round = 0; round < 200; ++round) {
        if (round % 8 == 0) waitForABlock();  // make sure the two threads really interleave
        Object& o = Object::create("voice" + std::to_string(round));
        auto& s = o.addComponent<AudioSource>();
        s.clip = AudioClips::add(AudioClip{"noise" + std::to_string(round % 7), 44100, std::vector<float>(4410, 0.3f)});
        s.loop = round % 2 == 0;
        s.Play();
        engine.frame(0.004f);
        s.mute = round % 3 == 0;
        s.clip = rampClip(300, 44100);
        engine.frame(0.004f);
        if (round % 4 == 0) AudioClips::clear();
        engine.destroy(&o);
        engine.frame(0.004f);
    }
    done = true;
    device.join();
    EXPECT_FALSE(bad.load());
}

// A clip fetched after start (the browser's) is an awaited stand-in at first:
// silent, its sources' positions running on, and replaced where it would be
// by then once it arrives. A stand-in added again keeps the arrived clip.
TEST_F(AudioMixerTest, AnAwaitedClipIsSilentUntilItArrivesAndThenPlaysFromWhereItWouldBe) {
    EXPECT_FALSE(AudioClips::fetchLater("ramp", "cooked/ramp.wav")) << "without a fetching back-end nothing is awaited";
    std::vector<std::string> asked;
    AudioClips::setFetcher([&asked](const std::string& name, const std::string& file) {
        asked.push_back(name + " " + file);
        return name == "ramp";
    });
    EXPECT_FALSE(AudioClips::fetchLater("other", "cooked/other.wav"));
    const std::optional<AudioClip> standIn = AudioClips::fetchLater("ramp", "cooked/ramp.wav");
    AudioClips::setFetcher(nullptr);
    ASSERT_TRUE(standIn && standIn->awaited);
    EXPECT_EQ(asked, (std::vector<std::string>{"other cooked/other.wav", "ramp cooked/ramp.wav"}));

    struct Case {
        bool loop;
        float waited;     // seconds before the clip arrives (the ramp lasts 1 s)
        bool playing;     // once it has arrived
        int firstSample;  // the first sample heard then, or -1 for silence
    };
    build();
    for (const Case& c : {Case{true, 0.3f, true, 30}, Case{true, 1.5f, true, 50}, Case{false, 0.3f, true, 30},
                          Case{false, 1.5f, false, -1}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", waited " << c.waited);
        AudioClips::clear();
        source->Stop();
        source->clip = AudioClips::add(*standIn);
        source->loop = c.loop;
        source->Play();
        engine.frame(c.waited - 0.1f);
        for (float v : render(10)) EXPECT_EQ(v, 0.0f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), c.waited - 0.1f, 1e-4f);

        const AudioClipRef ramp = AudioClips::add(*rampClip(100));
        EXPECT_EQ(AudioClips::add(*standIn), ramp);
        engine.frame(0.1f);
        EXPECT_EQ(source->clip, ramp);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(render(1)[0], c.firstSample < 0 ? 0.0f : at(c.firstSample));
    }
    AudioClips::clear();
}

// A clip the back-end cannot deliver is made as fetchLater was told, and the
// source holding its stand-in takes it; without a maker it stays silent.
TEST_F(AudioMixerTest, AClipThatCannotBeFetchedIsMadeInsteadOrStaysSilent) {
    AudioClips::setFetcher([](const std::string&, const std::string&) { return true; });
    const std::optional<AudioClip> standIn = AudioClips::fetchLater("ramp", "cooked/ramp.wav", [] { return *rampClip(100); });
    const std::optional<AudioClip> quiet = AudioClips::fetchLater("quiet", "cooked/quiet.wav");
    AudioClips::setFetcher(nullptr);
    ASSERT_TRUE(standIn && quiet);
    build([&](AudioSource& s) {
        s.clip = AudioClips::add(*standIn);
        s.loop = true;
        s.playOnAwake = true;
    });
    AudioClips::add(*quiet);
    engine.frame(0.2f);

    log::Capture cap;
    AudioClips::fetchFailed("ramp", "HTTP 404");
    AudioClips::fetchFailed("quiet", "no such file");
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "the sound ramp could not be fetched (HTTP 404); it is made afresh"));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "the sound quiet could not be fetched (no such file); it stays silent"));
    engine.frame(0.1f);
    EXPECT_FALSE(source->clip->awaited);
    EXPECT_FLOAT_EQ(render(1)[0], at(30));
    EXPECT_EQ(AudioClips::arrived(*quiet), nullptr);
    AudioClips::clear();
}

namespace {
// Samples that say where they are, below the clamp.
float mark(int64_t i) { return float((i * 7) % 997 + 1) / 1000.0f; }

// A clip read from a stream in uneven pieces, damaged from `damagedFrom` on.
struct MarkStream : ClipStream {
    int64_t length;
    int64_t damagedFrom;
    MarkStream(int64_t n, int64_t damaged) : length(n), damagedFrom(damaged) {}
    struct Reader : ClipReader {
        const MarkStream& s;
        int64_t at = 0;
        explicit Reader(const MarkStream& stream) : s(stream) {}
        bool seek(int64_t sample) override {
            at = sample;
            return sample >= 0 && sample <= s.length;
        }
        long read(float* out, long most) override {
            const int64_t end = std::min(s.length, s.damagedFrom);
            const long n = long(std::min<int64_t>({most, 1000, std::max<int64_t>(end - at, 0)}));
            for (long i = 0; i < n; ++i) out[i] = mark(at + i);
            at += n;
            return n;
        }
    };
    std::unique_ptr<ClipReader> open() const override { return std::make_unique<Reader>(*this); }
};

AudioClipRef markClip(int64_t n, bool streamed, int64_t damagedFrom = INT64_MAX) {
    AudioClip c{"marks", 100, {}};
    if (streamed) {
        c.stream = std::make_shared<const MarkStream>(n, damagedFrom);
        c.streamed = n;
    } else {
        for (int64_t i = 0; i < n; ++i) c.samples.push_back(i < damagedFrom ? mark(i) : 0.0f);
    }
    return std::make_shared<const AudioClip>(std::move(c));
}
}  // namespace

// The music decodes as it plays: what the device hears from a stream is what
// it hears from the same samples held, through blocks, loops, jumps and
// resampling; a stream damaged part way is silent from there to its loop.
TEST_F(AudioMixerTest, AStreamedClipSoundsAsTheSameSamplesHeld) {
    struct Case {
        const char* what;
        int rate;
        float from;  // seconds
        bool loop;
        int64_t damagedFrom;
        int64_t length = 10000;  // 100 s at 100 Hz, several of the mixer's blocks
    };
    const Case cases[] = {
        {"from the start, through blocks", 100, 0, false, INT64_MAX},
        {"over the loop's wrap, slower device", 70, 95, true, INT64_MAX},
        {"over the loop's wrap, faster device", 130, 97, true, INT64_MAX},
        {"from a jump into the middle", 100, 42.5f, false, INT64_MAX},
        {"damaged part way, then looped", 100, 80, true, 9000},
        {"a short loop, round and round", 130, 0, true, INT64_MAX, 300},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> heard[2];
        for (bool streamed : {false, true}) {
            source->clip = markClip(c.length, streamed, c.damagedFrom);
            source->loop = c.loop;
            mixer().setOutputRate(c.rate);
            source->Play();
            source->setTime(c.from);
            engine.frame(0);
            for (int k = 0; k < 12; ++k) {
                const auto part = render(211);
                heard[streamed].insert(heard[streamed].end(), part.begin(), part.end());
            }
        }
        ASSERT_EQ(heard[0].size(), heard[1].size());
        int wrong = 0;
        for (size_t i = 0; i < heard[0].size(); ++i) wrong += std::abs(heard[0][i] - heard[1][i]) > 1e-6f;
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(*std::max_element(heard[1].begin(), heard[1].end()), 0.5f) << "it sounds";
    }
}
