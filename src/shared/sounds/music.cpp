#include "shared/sounds/music.h"

#include <array>

#include "shared/sounds/synth.h"

namespace game::sounds {
namespace {
// Music stays well below the effects: it plays under everything.
constexpr float kMusicPeak = 0.45f;

struct Note {
    double beat;   // from the start of the loop
    double beats;  // held for
    int midi;
};

// Beats as seconds at a tempo, so every part below is written in beats.
struct Tempo {
    double bpm;
    double operator()(double beats) const { return beats * 60.0 / bpm; }
};

using Chord = std::array<int, 3>;

const Timbre kPad{{1.0, 1.0, 0}, {1.003, 0.6, 0}, {2.0, 0.22, 0.4}, {3.0, 0.06, 0.8}};
const Timbre kPluck{{1.0, 1.0, 0}, {2.0, 0.35, 4}, {3.0, 0.15, 8}};
const Timbre kBell{{1.0, 1.0, 1}, {2.0, 0.25, 4}, {3.01, 0.08, 9}};
const Timbre kBass{{1.0, 1.0, 0}, {2.0, 0.3, 2}};
const Timbre kLead{{1.0, 1.0, 0}, {2.0, 0.4, 1}, {3.0, 0.2, 2}, {4.0, 0.08, 3}};

void play(Track& t, const Tempo& at, const Note& n, double amp, const Envelope& env, const Timbre& timbre) {
    t.tone(at(n.beat), at(n.beats), noteHz(n.midi), amp, env, timbre);
}
}  // namespace

std::vector<float> makeMenuMusic() {
    const Tempo at{96};
    constexpr int kBars = 4;
    Track t(at(4 * kBars), true);
    // F, D minor, B flat, C: one chord a bar.
    const std::array<Chord, kBars> chords{{{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}}};
    const std::array<int, kBars> roots{41, 38, 34, 36};
    const Envelope padEnv{0.35, 1.5, 0.7, 0.8};
    const Envelope bassEnv{0.02, 0.6, 0.5, 0.3};
    const Envelope bellEnv{0.004, 0.35, 0.0, 0.3};
    for (int bar = 0; bar < kBars; ++bar) {
        const double b = 4.0 * bar;
        for (int m : chords[bar]) play(t, at, {b, 3.8, m}, 0.07, padEnv, kPad);
        play(t, at, {b, 1.8, roots[bar]}, 0.22, bassEnv, kBass);
        play(t, at, {b + 2, 1.8, roots[bar]}, 0.18, bassEnv, kBass);
        // A quiet bell arpeggio an octave up, on the off-beats.
        for (int k = 0; k < 4; ++k) play(t, at, {b + k + 0.5, 0.4, chords[bar][k % 3] + 12}, 0.035, bellEnv, kBell);
    }
    const Note melody[] = {
        {0, 1, 81},  {1, 0.5, 79},  {1.5, 0.5, 77},  {2, 2, 72},                      // F
        {4, 1, 77},  {5, 0.5, 76},  {5.5, 0.5, 74},  {6, 2, 69},                      // Dm
        {8, 1, 74},  {9, 0.5, 77},  {9.5, 0.5, 81},  {10, 1.5, 79}, {11.5, 0.5, 77},  // Bb
        {12, 1, 76}, {13, 1, 72},   {14, 2, 76},                                      // C
    };
    const Envelope pluckEnv{0.006, 0.45, 0.25, 0.35};
    for (const Note& n : melody) play(t, at, n, 0.12, pluckEnv, kPluck);
    t.echo(at(0.75), 0.3, 0.25);
    t.normalise(kMusicPeak);
    return t.take();
}

std::vector<float> makeGameplayMusic() {
    const Tempo at{120};
    constexpr int kBars = 8;
    Track t(at(4 * kBars), true);
    // A minor, F, C, G, twice.
    const std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    const std::array<int, 4> roots{45, 41, 48, 43};
    const Envelope arpEnv{0.003, 0.12, 0.0, 0.08};
    const Envelope bassEnv{0.005, 0.15, 0.4, 0.06};
    const Envelope padEnv{0.25, 1.2, 0.6, 0.5};
    constexpr int kArpOrder[4] = {0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar % 4];
        const double b = 4.0 * bar;
        for (int m : c) play(t, at, {b, 3.9, m}, 0.045, padEnv, kPad);
        // Sixteenth-note arpeggio an octave up.
        for (int k = 0; k < 16; ++k)
            play(t, at, {b + 0.25 * k, 0.2, c[kArpOrder[k % 4]] + 12}, 0.05, arpEnv, kPluck);
        // Eighth-note bass that jumps an octave on the off-beats.
        for (int k = 0; k < 8; ++k)
            play(t, at, {b + 0.5 * k, 0.4, roots[bar % 4] + (k % 2) * 12}, 0.2, bassEnv, kBass);
    }
    const Note lead[] = {
        {0, 0.5, 76},   {0.5, 0.5, 79},  {1, 1, 81},      {2, 0.5, 79},   {2.5, 0.5, 76}, {3, 1, 74},  // Am
        {4, 1.5, 72},   {5.5, 0.5, 74},  {6, 1, 76},      {7, 1, 72},                                  // F
        {8, 0.5, 79},   {8.5, 0.5, 76},  {9, 1, 79},      {10, 0.5, 81},  {10.5, 0.5, 79}, {11, 1, 76},  // C
        {12, 1.5, 74},  {13.5, 0.5, 72}, {14, 2, 71},                                                 // G
        {16, 0.5, 81},  {16.5, 0.5, 79}, {17, 0.5, 76},   {17.5, 0.5, 79}, {18, 2, 81},                // Am
        {20, 0.5, 77},  {20.5, 0.5, 76}, {21, 1, 72},     {22, 1, 74},    {23, 1, 77},                 // F
        {24, 1, 79},    {25, 0.5, 76},   {25.5, 0.5, 72}, {26, 1, 76},    {27, 1, 79},                 // C
        {28, 1, 79},    {29, 1, 77},     {30, 1, 76},     {31, 1, 74},                                 // G
    };
    const Envelope leadEnv{0.01, 0.3, 0.55, 0.12};
    for (const Note& n : lead) play(t, at, {n.beat, n.beats * 0.9, n.midi}, 0.1, leadEnv, kLead);
    t.echo(at(0.75), 0.25, 0.2);
    // Drums: kick on one and three (and a push before three), claps on two and
    // four, hats on every off-beat. Added after the echo so they stay dry and tight.
    Noise hats(0x4A75u);
    Noise claps(0xC1A9u);
    for (int beat = 0; beat < 4 * kBars; ++beat) {
        const double s = at(beat);
        if (beat % 2 == 0) t.sweep(s, 0.03, 150, 45, 0.45, {0.002, 0.06, 0.0, 0.12});
        if (beat % 4 == 1) t.sweep(at(beat + 0.5), 0.02, 150, 45, 0.25, {0.002, 0.05, 0.0, 0.1});
        if (beat % 2 == 1) t.noise(s, 0.02, 0.35, {0.002, 0.05, 0.0, 0.1}, 900, 4000, claps);
        t.noise(at(beat + 0.5), 0.01, 0.12, {0.001, 0.015, 0.0, 0.03}, 6000, 16000, hats);
    }
    t.normalise(kMusicPeak);
    return t.take();
}

}  // namespace game::sounds
