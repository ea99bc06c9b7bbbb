/*
 * Builds sounds sample by sample from sines, filtered noise and gliding tones, added into one
 * buffer. A Track collects the parts, each shaped by an EnvelopeRun that must be stepped once per
 * sample from the note's start. On a circular track whatever runs past the end continues at the
 * beginning, which lets a loop wrap without a seam. The echo covers only what was added before it,
 * and normalise sets the final level, so it belongs last.
 */
#include "shared/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace game::sounds {
namespace {
constexpr double kTwoPi = 6.283185307179586;

long toSample(double seconds) { return std::lround(seconds * kRate); }
}  // namespace

// Note 69 is 440 Hz and each 12 steps double it, so 81 gives 880 Hz.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A xorshift generator: the same seed repeats the same noise. The state must never be zero, since
// it would stay zero and every sample would be -1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

double Noise::uniform(double lo, double hi) { return lo + (hi - lo) * (double(next()) + 1.0) / 2.0; }

void LowPass::setCutoff(double hz) {
    const double clamped = std::clamp(hz, 1.0, kRate / 2.0);
    // The clamp keeps this factor between 0 and 1, so the filter moves towards its input without
    // overshooting. y_ is left alone, so the cutoff may change at every sample.
    a_ = 1.0 - std::exp(-kTwoPi * clamped / kRate);
}

float LowPass::process(float x) {
    y_ += a_ * (double(x) - y_);
    return float(y_);
}

// Attack and release last at least one sample because next() divides by them. The decay is a time
// constant: after that many seconds 37% of the way down to the sustain level is left.
EnvelopeRun::EnvelopeRun(const Envelope& env, double hold)
    : attack_(std::max(1L, toSample(env.attack))),
      hold_(toSample(hold)),
      release_(std::max(1L, toSample(env.release))),
      sustain_(env.sustain),
      fall_(1.0),
      decayStep_(std::exp(-1.0 / (std::max(env.decay, 1e-6) * kRate))) {}

double EnvelopeRun::next() {
    const long i = i_++;
    if (i < hold_) {
        if (i < attack_) {
            // A rounded attack: no click even when it is only a few milliseconds.
            const double x = double(i) / double(attack_);
            level_ = x * x * (3 - 2 * x);
        } else {
            level_ = sustain_ + (1 - sustain_) * fall_;
            fall_ *= decayStep_;
        }
        // Remembered at each held sample, so a note let go during its attack fades from the level
        // it had reached instead of jumping.
        releaseFrom_ = level_;
        return level_;
    }
    const double x = 1 - double(i - hold_) / double(release_);
    return x > 0 ? releaseFrom_ * x * x : 0.0;
}

Track::Track(double seconds, bool circular) : samples_(size_t(toSample(seconds)), 0.0f), circular_(circular) {}

void Track::add(long index, float value) {
    const long n = long(samples_.size());
    if (n == 0) return;
    if (circular_) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[size_t(index)] += value;
}

void Track::tone(double start, double hold, double hz, double amp, const Envelope& env, const Timbre& timbre) {
    // The start is not part of the key, so a note repeated elsewhere in the track is rendered once
    // and only mixed in again.
    NoteKey key{hz, hold, amp, env, timbre};
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, render(key)).first;
    mixIn(toSample(start), it->second);
}

std::vector<float> Track::render(const NoteKey& note) {
    const size_t count = size_t(toSample(note.env.length(note.hold)));
    std::vector<double> sum(count, 0.0);
    double* out = sum.data();
    for (const Partial& p : note.timbre) {
        const double w = kTwoPi * note.hz * p.ratio / kRate;
        if (w >= kTwoPi / 2) continue;  // above the Nyquist frequency it would fold back as noise
        // A rotating phasor: a sine without calling sin() per sample.
        const double cw = std::cos(w), sw = std::sin(w), fadeStep = std::exp(-p.fade / kRate);
        double c = 1, s = 0, gain = note.amp * p.gain;
        for (size_t i = 0; i < count; ++i) {
            out[i] += gain * s;
            // The new cosine waits in nc because the sine's update still needs the old one.
            const double nc = c * cw - s * sw;
            s = s * cw + c * sw;
            c = nc;
            gain *= fadeStep;
        }
    }
    std::vector<float> samples(count);
    EnvelopeRun level(note.env, note.hold);
    for (size_t i = 0; i < count; ++i) samples[i] = float(level.next() * out[i]);
    return samples;
}

void Track::mixIn(long first, const std::vector<float>& part) {
    const long n = long(samples_.size());
    if (n == 0) return;
    float* dst = samples_.data();
    const float* src = part.data();
    long index = first;
    // The remainder of a negative number is negative in C++, hence the second step: with n = 10, a
    // start of -3 becomes 7.
    if (circular_) index = ((index % n) + n) % n;
    for (size_t i = 0; i < part.size(); ++i, ++index) {
        if (index >= n) {
            if (!circular_) return;
            index = 0;
        }
        if (index >= 0) dst[index] += src[i];
    }
}

void Track::noise(double start, double hold, double amp, const Envelope& env, double lowCutHz, double highCutHz,
                  Noise& source) {
    const long first = toSample(start);
    const long count = toSample(env.length(hold));
    HighPass high(lowCutHz);
    LowPass low(highCutHz);
    EnvelopeRun level(env, hold);
    // Each call draws further samples from the source, so repeated hits that share one Noise
    // differ from each other.
    for (long i = 0; i < count; ++i) add(first + i, float(amp * level.next() * low.process(high.process(source.next()))));
}

void Track::sweep(double start, double hold, double fromHz, double toHz, double amp, const Envelope& env) {
    const long first = toSample(start);
    const long count = toSample(env.length(hold));
    EnvelopeRun level(env, hold);
    // The phase is summed step by step so that the wave stays continuous while its frequency
    // moves. The glide is by equal ratios: from 190 to 55 Hz it passes about 102 Hz halfway. Both
    // frequencies must be above zero.
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        add(first + i, float(amp * level.next() * std::sin(phase)));
        const double hz = fromHz * std::pow(toHz / fromHz, std::min(1.0, t / env.length(hold)));
        phase += kTwoPi * hz / kRate;
    }
}

void Track::echo(double delaySeconds, double feedback, double wet) {
    const long n = long(samples_.size());
    const long d = toSample(delaySeconds);
    if (n == 0 || d <= 0) return;
    // echoes[i] = dry[i - d] + feedback * echoes[i - d]. On a circle this has no
    // starting point, so go round until what is left to settle is inaudible.
    std::vector<float> echoes(size_t(n), 0.0f);
    // Counts the rounds until the feedback has shrunk to 1/10000, plus one; on a circle feedback
    // must stay below 1. A 10 s loop with a delay of 0.469 s and feedback 0.3 gives 0.36, rounded
    // up to 1, so two rounds.
    const long rounds = circular_ ? 1 + long(std::ceil(std::log(1e-4) / std::log(feedback) * d / n)) : 1;
    for (long r = 0; r < rounds; ++r) {
        for (long i = 0; i < n; ++i) {
            long j = i - d;
            if (j < 0) {
                if (!circular_) continue;
                // With n = 10, -3 becomes 7, but -10 becomes 10, which the remainder below brings
                // back to 0.
                j += n * (1 + (-j) / n);
                j %= n;
            }
            echoes[size_t(i)] = samples_[size_t(j)] + float(feedback) * echoes[size_t(j)];
        }
    }
    // Mixed in only after the last round, because the rounds above must read the dry samples.
    for (long i = 0; i < n; ++i) samples_[size_t(i)] += float(wet) * echoes[size_t(i)];
}

void Track::normalise(float peak) {
    float loudest = 0;
    for (float v : samples_) loudest = std::max(loudest, std::abs(v));
    // A silent track has no peak to scale by and would divide by zero.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& v : samples_) v *= k;
}

}  // namespace game::sounds
