// Ogg Vorbis clips (the cooker's encoder, the engine's decoder): the length
// to the sample and the tone within the codec's error, and files cut short,
// damaged or foreign refused with a reason instead of played in part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/ogg_file.h"
#include "platform/audio/wav_file.h"
#include "support/clip_samples.h"
#include "vorbis_encoder.h"

using namespace pal;

namespace {
// Two sines whose amplitudes add up to 0.5 at most, so no sample comes near full scale and
// clipping plays no part in the error measured later. At 44100 Hz a step of 0.031 radians is about
// 218 Hz and 0.117 about 821 Hz. Sample 0 is exactly zero.
AudioClip chord(size_t n) {
    AudioClip c{"chord", 44100, {}};
    for (size_t i = 0; i < n; ++i) c.samples.push_back(float(0.3 * std::sin(i * 0.031) + 0.2 * std::sin(i * 0.117)));
    return c;
}
// The stream as the mixer would read it, whole.
std::optional<AudioClip> decode(const std::vector<unsigned char>& bytes, std::string& error) {
    auto clip = ogg::stream("back", std::string(bytes.begin(), bytes.end()), error);
    if (!clip) return std::nullopt;
    // Opening can succeed on a file whose later pages are bad, so the samples are read as well.
    // Either step can fail, and both leave their reason in the same string.
    auto samples = testing_support::samplesOf(*clip, error);
    if (!samples) return std::nullopt;
    clip->samples = std::move(*samples);
    return clip;
}
}  // namespace

TEST(OggFile, DecodesTheLengthExactlyAndTheSamplesWithinTheCodecsError) {
    // The shortest clip there can be, a power of two, and 132317 samples, which no power-of-two
    // block divides: padding left at the end would show as a wrong count.
    for (size_t n : {size_t(1), size_t(4096), size_t(44100 * 3 + 17)}) {
        SCOPED_TRACE(n);
        const AudioClip clip = chord(n);
        const auto bytes = cook::encodeVorbis(clip, 0.5f);
        std::string error;
        const auto back = decode(bytes, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->name, "back");
        EXPECT_EQ(back->sampleRate, 44100);
        ASSERT_EQ(back->samples.size(), n);
        // The one-sample clip is a single zero, so its signal power is 0 and the ratio below would
        // mean nothing.
        if (n < 4096) continue;
        double signal = 0, noise = 0;
        for (size_t i = 0; i < n; ++i) signal += clip.samples[i] * clip.samples[i], noise += std::pow(back->samples[i] - clip.samples[i], 2);
        // 25 dB puts the noise power below 1/316 of the signal's. The chord's mean power is about
        // 0.065, so the error has to stay under roughly 0.014 RMS.
        EXPECT_GT(10 * std::log10(signal / noise), 25.0);
        EXPECT_EQ(cook::encodeVorbis(clip, 0.5f), bytes) << "the same bytes every build";
    }
}

TEST(OggFile, RefusesCutShortDamagedAndForeignFilesWithAReason) {
    const auto good = cook::encodeVorbis(chord(44100), 0.5f);
    // Each change works on its own copy, so damage done for one case can't reach the next.
    auto with = [&good](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    // The first page is 58 bytes long, so flipping bytes 40 to 55 hits the headers, while flipping
    // 64 bytes from the middle hits the audio. XOR with a nonzero value alters each byte it
    // touches, whatever was there.
    const Case cases[] = {
        {"empty", {}, "not an Ogg"},
        {"a WAV file", wav::encode(chord(100)), "not an Ogg"},
        {"cut in half, as a full disk leaves it", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2), "cut short"},
        {"a byte short", std::vector<unsigned char>(good.begin(), good.end() - 1), "cut short"},
        {"only the first page", std::vector<unsigned char>(good.begin(), good.begin() + 58), "cut short"},
        {"damaged inside", with([](auto& b) { for (size_t i = b.size() / 2; i < b.size() / 2 + 64; ++i) b[i] ^= 0x5a; }), "damaged"},
        {"damaged headers", with([](auto& b) { for (size_t i = 40; i < 56; ++i) b[i] ^= 0x5a; }), "damaged or not Vorbis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(decode(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The mixer moves a stream's reader to a jump and back to a loop's start: it
// reads there what reading through gives.
TEST(OggFile, AStreamReadFromAJumpGivesTheSamplesReadThrough) {
    std::string error;
    const auto bytes = cook::encodeVorbis(chord(44100 * 2 + 5), 0.5f);
    const auto clip = ogg::stream("loop", std::string(bytes.begin(), bytes.end()), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_TRUE(clip->samples.empty()) << "nothing is decoded before it plays";
    EXPECT_EQ(clip->count(), 44100 * 2 + 5);
    const auto whole = testing_support::samplesOf(*clip);
    const auto reader = clip->stream->open();
    ASSERT_TRUE(reader);
    // One reader serves all four jumps, forward, back, to the start and near the end, so state
    // left over from an earlier position would show up as wrong samples.
    for (int64_t at : {int64_t(50000), int64_t(7), int64_t(0), int64_t(44100 * 2)}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(reader->seek(at));
        std::vector<float> got(600);
        size_t n = 0;
        // A read may give fewer samples than asked for, so it is repeated until the buffer is
        // full. Zero or less ends the loop, and the count check below then tells an early stop
        // from the real end.
        while (n < got.size()) {
            const long r = reader->read(got.data() + n, long(got.size() - n));
            if (r <= 0) break;
            n += size_t(r);
        }
        // At 88200 only 5 of the 88205 samples are left, so 5 are expected there and 600 at the
        // other positions.
        ASSERT_EQ(n, std::min<size_t>(got.size(), whole.size() - size_t(at)));
        for (size_t i = 0; i < n; ++i) ASSERT_NEAR(got[i], whole[size_t(at) + i], 1e-6f) << i;
    }
}
