// The game's synthesised clips: all there, at a sensible level and length,
// loops without a seam, and the same samples on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <unistd.h>

#include "shared/sounds/game_clips.h"
#include "platform/app/application.h"
#include "platform/app/files.h"
#include "platform/core/log.h"
#include "support/clip_samples.h"

using namespace game::sounds;

namespace {
struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
    bool loops;
};
const Expect kClips[] = {
    {kButtonClick, 0.03, 0.3, false}, {kSplash, 0.5, 2.0, false},        {kPanelSound, 0.3, 2.0, false},
    {kMenuMusic, 8.0, 16.0, true},    {kGameplayMusic, 8.0, 16.0, true},
    // The tick ends before the next one may start (SoundManager::kTickGap): ticks never run together.
    {kTakeOff, 0.3, 0.8, false},      {kCoinTick, 0.02, 1.0 / 14.0, false}, {kStar, 0.4, 1.2, false},
};

// A 16-bit step is 1/32768: at our levels that leaves some 80 dB. Vorbis at
// the cooked quality keeps the music's tones; its error is far above that.
constexpr double kPcm16SnrDb = 70;
constexpr double kVorbisSnrDb = 20;

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return std::sqrt(sum / double(s.size()));
}
// Signal to noise of `decoded` against `made`, in dB; lengths must agree.
double snrDb(std::span<const float> decoded, const std::vector<float>& made) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        signal += double(made[i]) * made[i];
        noise += double(decoded[i] - made[i]) * (decoded[i] - made[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1e-30));
}
}  // namespace

TEST(AudioGameClips, EveryClipIsRegisteredAudibleAndMild) {
    registerGameClips();
    for (const Expect& e : kClips) {
        SCOPED_TRACE(e.name);
        pal::AudioClipRef clip = pal::AudioClips::find(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        const std::vector<float> samples = testing_support::samplesOf(*clip);
        float peak = 0;
        for (float v : samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        // Loud enough to hear, with headroom; music quieter than the effects over it.
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, e.loops ? 0.5f : 0.75f);
        EXPECT_GT(rms(samples), 0.02);
        EXPECT_LT(rms(samples), e.loops ? 0.2 : 0.3);
    }
}

TEST(AudioGameClips, LoopsWrapWithoutASeam) {
    registerGameClips();
    for (const Expect& e : kClips) {
        if (!e.loops) continue;
        SCOPED_TRACE(e.name);
        const std::vector<float> s = testing_support::samplesOf(*pal::AudioClips::find(e.name));
        const size_t n = s.size();
        // The step from the last sample to the first must look like the steps
        // around it; a loop cut off or faded out at its end jumps far more.
        float local = 0;
        for (size_t i = 1; i < 64; ++i) local = std::max({local, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
        EXPECT_LE(std::abs(s[0] - s[n - 1]), 1.5f * local);
        // Sound runs across the wrap rather than stopping before it.
        std::vector<float> tail(s.end() - 4410, s.end());
        EXPECT_GT(rms(tail), 0.01);
    }
}

TEST(AudioGameClips, SynthesisIsDeterministicAndRunsOncePerProcess) {
    registerGameClips();
    const pal::AudioClipRef menu = pal::AudioClips::find(kMenuMusic);
    pal::AudioClips::clear();
    registerGameClips();
    EXPECT_EQ(pal::AudioClips::find(kMenuMusic), menu);

    const std::vector<pal::AudioClip> fresh = synthesiseGameClips(), again = synthesiseGameClips();
    ASSERT_EQ(fresh.size(), std::size(kClips));
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i].samples, again[i].samples) << fresh[i].name;
}

// The build cooks the clips into the assets folder; what the game reads from
// there must be the synthesiser's samples within what the format loses: 16-bit
// steps for the effects, the Vorbis codec's error for the music.
TEST(AudioGameClips, TheCookedClipsAreTheSynthesisersSamplesWithinTheFormatsLoss) {
    const LoadedClips loaded = loadGameClips();
    EXPECT_TRUE(loaded.synthesised.empty()) << "not cooked: " << loaded.synthesised.front();
    const std::vector<pal::AudioClip> fresh = synthesiseGameClips();
    ASSERT_EQ(loaded.clips.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(fresh[i].name);
        EXPECT_EQ(loaded.clips[i].name, fresh[i].name);
        EXPECT_EQ(loaded.clips[i].sampleRate, fresh[i].sampleRate);
        const std::vector<float> samples = testing_support::samplesOf(loaded.clips[i]);
        ASSERT_EQ(samples.size(), fresh[i].samples.size()) << "the loops must keep their length to the sample";
        EXPECT_GE(snrDb(samples, fresh[i].samples), cookedCompressed(fresh[i].name) ? kVorbisSnrDb : kPcm16SnrDb);
    }
}

// A damaged or missing cooked clip still plays: it is made afresh.
TEST(AudioGameClips, AMissingOrDamagedCookedClipIsSynthesisedInstead) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / ("palomerra-clips-" + std::to_string(::getpid()));
    const std::string previous = pal::app::assetsPath();
    fs::create_directories(folder / "cooked/sounds");
    for (const char* name : kClipNames)
        if (std::string(name) != kSplash && std::string(name) != kMenuMusic)
            fs::copy_file(fs::path(previous) / cookedClipFile(name), folder / cookedClipFile(name));
    // The menu music cut short, as a full disk leaves it; no splash at all.
    std::string bytes;
    ASSERT_TRUE(pal::files::readAll(fs::path(previous) / cookedClipFile(kMenuMusic), bytes));
    ASSERT_TRUE(pal::files::writeAtomically(folder / cookedClipFile(kMenuMusic), bytes.data(), bytes.size() / 2));
    pal::app::setAssetsPath(folder.string());
    const LoadedClips loaded = loadGameClips();
    pal::app::setAssetsPath(previous);
    fs::remove_all(folder);

    EXPECT_EQ(loaded.synthesised, (std::vector<std::string>{kSplash, kMenuMusic}));
    const std::vector<pal::AudioClip> fresh = synthesiseGameClips();
    ASSERT_EQ(loaded.clips.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(fresh[i].name);
        const bool made = std::ranges::find(loaded.synthesised, fresh[i].name) != loaded.synthesised.end();
        if (made) EXPECT_TRUE(std::ranges::equal(loaded.clips[i].data(), fresh[i].samples));
        else EXPECT_GE(snrDb(testing_support::samplesOf(loaded.clips[i]), fresh[i].samples), cookedCompressed(fresh[i].name) ? kVorbisSnrDb : kPcm16SnrDb);
    }
}

// Where the back-end fetches the cooked clips after start (the browser), a
// clip that is not in the assets folder is awaited: nothing is synthesised
// and nothing is warned about, unless the fetch fails.
TEST(AudioGameClips, ClipsTheBackEndFetchesLaterAreAwaitedNotSynthesised) {
    const std::string previous = pal::app::assetsPath();
    pal::app::setAssetsPath((std::filesystem::path(::testing::TempDir()) / "palomerra-no-clips").string());
    std::vector<std::string> asked;
    pal::AudioClips::setFetcher([&asked](const std::string&, const std::string& file) {
        asked.push_back(file);
        return true;
    });
    pal::log::Capture cap;
    const LoadedClips loaded = loadGameClips();
    pal::AudioClips::setFetcher(nullptr);
    pal::app::setAssetsPath(previous);

    EXPECT_EQ(cap.count(pal::LogLevel::Warning), 0u);
    EXPECT_TRUE(loaded.synthesised.empty());
    EXPECT_EQ(loaded.awaited, std::vector<std::string>(std::begin(kClipNames), std::end(kClipNames)));
    ASSERT_EQ(asked.size(), std::size(kClipNames));
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i], cookedClipFile(kClipNames[i]));
        EXPECT_TRUE(loaded.clips[i].awaited && loaded.clips[i].data().empty()) << kClipNames[i];
    }
    pal::AudioClips::clear();
    pal::AudioClips::fetchFailed(kSplash, "HTTP 404");
    const pal::AudioClipRef splash = pal::AudioClips::arrived(loaded.clips[1]);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(std::ranges::equal(splash->data(), synthesiseGameClip(kSplash)->samples));
    pal::AudioClips::clear();
}

// An update copied over the install, or a share that goes away, cuts the
// cooked clips short while they play: what the game plays is its own copy.
TEST(AudioGameClips, ClipsCutShortOnDiskAfterLoadingPlayOnWhole) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / ("palomerra-cut-" + std::to_string(::getpid()));
    const std::string previous = pal::app::assetsPath();
    fs::create_directories(folder / "cooked/sounds");
    for (const char* name : kClipNames) fs::copy_file(fs::path(previous) / cookedClipFile(name), folder / cookedClipFile(name));
    pal::app::setAssetsPath(folder.string());
    const LoadedClips loaded = loadGameClips();
    pal::app::setAssetsPath(previous);
    for (const char* name : kClipNames) fs::resize_file(folder / cookedClipFile(name), 0);

    EXPECT_TRUE(loaded.synthesised.empty());
    const std::vector<pal::AudioClip> fresh = synthesiseGameClips();
    ASSERT_EQ(loaded.clips.size(), fresh.size());
    // Every sample, as the mixer reads them.
    for (size_t i = 0; i < fresh.size(); ++i) {
        const std::vector<float> samples = testing_support::samplesOf(loaded.clips[i]);
        ASSERT_EQ(samples.size(), fresh[i].samples.size()) << fresh[i].name;
        EXPECT_GE(snrDb(samples, fresh[i].samples), cookedCompressed(fresh[i].name) ? kVorbisSnrDb : kPcm16SnrDb) << fresh[i].name;
    }
    fs::remove_all(folder);
}
