// Clips to WAV bytes and back: the samples to the nearest 16-bit step, and damaged or foreign files
// refused with a reason instead of read as noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/wav_file.h"

using namespace pal;

namespace {
// Yields 1004 samples: 1001 of a sine, then -1, 1.5 and NaN. The round trip test finds the last
// two by their place at the end, so anything added belongs before them. Encoded, the clip takes 44
// bytes of header and 2008 of data.
AudioClip sample() {
    AudioClip c{"tone", 22050, {}};
    for (int i = 0; i < 1001; ++i) c.samples.push_back(float(std::sin(i * 0.05) * 0.7));
    c.samples.push_back(-1.0f);
    c.samples.push_back(1.5f);  // beyond full scale: clamped, not wrapped round
    c.samples.push_back(std::nanf(""));  // not a number: silence
    return c;
}

// Low byte first, as WAV stores its numbers: 2 becomes 02 00. Neither helper checks the range, so
// the position must lie inside the buffer.
void set16(std::vector<unsigned char>& b, size_t at, uint16_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
void set32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
}  // namespace

TEST(WavFile, ReadsBackTheSamplesToTheNearestStepAndTheRate) {
    const AudioClip clip = sample();
    const auto bytes = wav::encode(clip);
    std::string error;
    const auto back = wav::decode("again", bytes.data(), bytes.size(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name, "again");
    EXPECT_EQ(back->sampleRate, 22050);
    ASSERT_EQ(back->samples.size(), clip.samples.size());
    // Stops before the last two samples, which don't come back as they went in. Half a step is the
    // most that rounding to 16 bits may cost, and -1 has to meet that too.
    for (size_t i = 0; i + 2 < clip.samples.size(); ++i) EXPECT_NEAR(back->samples[i], clip.samples[i], 0.5 / 32768) << i;
    // The highest 16-bit value is 32767, one step short of 32768, so clamped full scale is allowed
    // a whole step of error.
    EXPECT_NEAR(back->samples[clip.samples.size() - 2], 1.0f, 1.0 / 32768);
    EXPECT_EQ(back->samples.back(), 0.0f);

    // A data chunk of length zero is a valid, silent clip. That differs from a file without a data
    // chunk, which the refusal test expects to fail.
    const auto empty = wav::encode(AudioClip{"silence", 44100, {}});
    const auto none = wav::decode("silence", empty.data(), empty.size(), error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->samples.empty());
}

TEST(WavFile, ReadsThirtyTwoBitFloatAndSkipsChunksItDoesNotKnow) {
    auto bytes = wav::encode(AudioClip{"float", 8000, {0, 0, 0, 0}});  // 8 bytes of data: two float samples
    set16(bytes, 20, 3);   // IEEE float
    set16(bytes, 34, 32);  // 32 bits
    set32(bytes, 44, 0x3f000000u);  // +0.5
    set32(bytes, 48, 0xbf800000u);  // -1
    // A "LIST" chunk of odd length (padded) before the samples.
    const std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where the data chunk's header starts. The insert comes after the writes above
    // because it moves the samples 12 bytes on, from 44 to 56. The chunk says 3 bytes but fills 4,
    // so a reader that ignored the padding would look for the next chunk one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::string error;
    const auto clip = wav::decode("float", bytes.data(), bytes.size(), error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->samples.size(), 2u);
    EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[1], -1.0f);
}

TEST(WavFile, RefusesDamagedAndForeignFilesWithAReason) {
    const auto good = wav::encode(sample());
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    auto with = [&good](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    // Offsets in the encoded header: 16 format chunk size, 20 sample format, 22 channels, 24 rate,
    // 34 bits, 40 data size, 44 first sample. Cutting at 36 leaves the format chunk whole and no
    // data chunk, while cutting at 100 leaves 56 of the 2008 bytes promised. The huge size catches
    // 32-bit sums: 44 + 0xfffffff0 wraps round to 28, which would look as if it fitted. The NaN
    // goes into the second float, so checking the first sample alone isn't enough.
    const Case cases[] = {
        {"empty", {}, "not a WAV"},
        {"a PNG", with([](auto& b) { std::memcpy(b.data(), "\x89PNG", 4); }), "not a WAV"},
        {"cut in the samples", std::vector<unsigned char>(good.begin(), good.begin() + 100), "past the end"},
        {"cut after the header", std::vector<unsigned char>(good.begin(), good.begin() + 36), "no samples"},
        {"a huge data size", with([](auto& b) { set32(b, 40, 0xfffffff0u); }), "past the end"},
        {"stereo", with([](auto& b) { set16(b, 22, 2); }), "mono"},
        {"8-bit", with([](auto& b) { set16(b, 20, 1), set16(b, 34, 8); }), "only 32-bit float"},
        {"no sample rate", with([](auto& b) { set32(b, 24, 0); }), "sample rate"},
        {"a short format chunk", with([](auto& b) { set32(b, 16, 8); }), "too short"},
        {"a float sample that is not a number",
         with([](auto& b) { set16(b, 20, 3), set16(b, 34, 32), set32(b, 48, 0x7fc00000u); }), "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // For the empty case data() may be null, so the size has to be looked at before the bytes.
        EXPECT_FALSE(wav::decode("x", c.bytes.data(), c.bytes.size(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
