#include "shared/sounds/effects.h"

#include <algorithm>
#include <cmath>

#include "shared/sounds/synth.h"

namespace game::sounds {
namespace {
// Effects sit a little below full scale so that two at once rarely clip.
constexpr float kEffectPeak = 0.7f;
}  // namespace

std::vector<float> makeButtonClick() {
    Track t(0.09, false);
    // Two inharmonic partials that die within a few milliseconds read as wood, not as a beep.
    const Envelope knock{0.0015, 0.012, 0.0, 0.03};
    t.tone(0, 0.05, 1250, 1.0, knock, {{1.0, 1.0, 0}, {2.41, 0.35, 60}, {3.9, 0.12, 120}});
    Noise grit(0xC11C4u);
    t.noise(0, 0.004, 0.25, {0.0005, 0.002, 0.0, 0.003}, 1500, 7000, grit);
    t.normalise(kEffectPeak);
    return t.take();
}

std::vector<float> makeSplash() {
    constexpr double kLength = 1.2;
    Track t(kLength, false);
    // The body hitting the surface.
    t.sweep(0, 0.05, 190, 55, 0.9, {0.002, 0.07, 0.0, 0.1});
    // Spray: noise under a fast attack and long fall, its brightness sweeping down.
    Noise spray(0x5B1A54u);
    LowPass tone(7000);
    EnvelopeRun hiss({0.008, 0.28, 0.0, 0.5}, 0.6);
    const long n = long(t.size());
    for (long i = 0; i < n; ++i) {
        tone.setCutoff(600 + 6400 * std::exp(-double(i) / kRate / 0.22));
        t.add(i, float(0.55 * hiss.next() * tone.process(spray.next())));
    }
    // Droplets falling back: short rising chirps at scattered times.
    Noise scatter(0xD40Bu);
    for (int k = 0; k < 14; ++k) {
        const double at = scatter.uniform(0.12, 1.05);
        const double from = scatter.uniform(500, 900);
        const double amp = scatter.uniform(0.06, 0.16) * std::exp(-at / 0.8);
        t.sweep(at, 0.02, from, from * scatter.uniform(1.8, 2.6), amp, {0.002, 0.015, 0.0, 0.025});
    }
    t.normalise(kEffectPeak);
    return t.take();
}

std::vector<float> makePanelSound() {
    Track t(1.3, false);
    // A soft bell: a strong fundamental, a quiet octave and a faint, quickly
    // fading inharmonic shimmer.
    const Timbre bell{{1.0, 1.0, 1.5}, {2.0, 0.3, 3.0}, {2.76, 0.12, 6.0}, {5.4, 0.04, 10.0}};
    const Envelope ring{0.006, 0.5, 0.0, 0.3};
    t.tone(0.0, 0.9, noteHz(79), 0.6, ring, bell);   // G5
    t.tone(0.09, 0.9, noteHz(86), 0.45, ring, bell);  // D6, a fifth above
    t.normalise(kEffectPeak * 0.85f);
    return t.take();
}

std::vector<float> makeTakeOff() {
    constexpr double kLength = 0.55;
    Track t(kLength, false);
    // Feet pushing off the rock.
    t.sweep(0, 0.03, 140, 70, 0.7, {0.002, 0.04, 0.0, 0.06});
    // Air rushing past: noise that swells and brightens as the diver gathers speed.
    Noise air(0x7A4E0FFu);
    LowPass tone(400);
    HighPass body(180);
    EnvelopeRun swell({0.22, 0.25, 0.0, 0.2}, 0.28);
    const long n = long(t.size());
    for (long i = 0; i < n; ++i) {
        tone.setCutoff(400 + 2600 * std::min(1.0, double(i) / kRate / 0.3));
        t.add(i, float(0.5 * swell.next() * body.process(tone.process(air.next()))));
    }
    t.normalise(kEffectPeak * 0.8f);
    return t.take();
}

std::vector<float> makeCoinTick() {
    Track t(0.06, false);
    // A small bright knock: high inharmonic partials that are gone in a few milliseconds.
    const Envelope knock{0.0008, 0.008, 0.0, 0.02};
    t.tone(0, 0.025, 2637, 1.0, knock, {{1.0, 1.0, 0}, {2.76, 0.4, 80}, {5.4, 0.15, 160}});
    t.normalise(kEffectPeak * 0.6f);
    return t.take();
}

std::vector<float> makeStarChime() {
    Track t(0.9, false);
    const Timbre glass{{1.0, 1.0, 3.0}, {2.0, 0.35, 6.0}, {3.0, 0.12, 12.0}};
    const Envelope ping{0.003, 0.18, 0.0, 0.25};
    // A rising arpeggio (E6, G#6, B6) over a soft sparkle of noise.
    t.tone(0.00, 0.12, noteHz(88), 0.5, ping, glass);
    t.tone(0.06, 0.12, noteHz(92), 0.45, ping, glass);
    t.tone(0.12, 0.30, noteHz(95), 0.5, ping, glass);
    Noise glitter(0x57A4u);
    t.noise(0.0, 0.2, 0.08, {0.01, 0.12, 0.0, 0.2}, 5000, 12000, glitter);
    t.normalise(kEffectPeak * 0.85f);
    return t.take();
}

}  // namespace game::sounds
