/*
 * Encodes a clip as a single Vorbis stream in Ogg pages, built up in memory. Samples go into the
 * analysis state in chunks, which yields blocks, then packets, then pages whose bytes are appended
 * to the result. The three header packets must come before any audio.
 */
#include "vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace cook {
namespace {

constexpr int kSerial = 0x50414c4f;  // any fixed number keeps the files reproducible
constexpr long kBlock = 4096;

// Header and body are separate buffers owned by the ogg stream, so both are copied before the next
// page is requested.
void append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> encodeVorbis(const pal::AudioClip& clip, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // One channel: the samples are read as mono, and only buffer[0] is filled below.
    if (vorbis_encode_init_vbr(&info, 1, clip.sampleRate, quality) != 0) {
        pal::log::error("the Vorbis encoder refuses " + clip.name + " at " + std::to_string(clip.sampleRate) + " Hz");
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<unsigned char> out;
    ogg_packet id, comments, books;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &books);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &books);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(out, page);  // the audio starts on a page of its own

    const std::span<const float> samples = clip.data();
    for (size_t at = 0;; at += size_t(kBlock)) {
        // The inner min keeps the unsigned subtraction from wrapping once `at` passes the end.
        // 10000 samples give chunks of 4096, 4096, 1808 and then 0.
        const long n = long(std::min(samples.size() - std::min(at, samples.size()), size_t(kBlock)));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::memcpy(buffer[0], samples.data() + at, size_t(n) * sizeof(float));
        }
        vorbis_analysis_wrote(&dsp, int(n));  // 0: the end of the clip
        // One chunk can complete several blocks or none, so this drains whatever is ready before
        // more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append(out, page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) append(out, page);

    // Torn down in reverse order of setup, as the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace cook
