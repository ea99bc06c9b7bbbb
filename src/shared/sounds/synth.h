#pragma once
// The small synthesiser the game's sounds are made with: sine partials with
// envelopes, deterministic noise, one-pole filters, and a track that notes are
// added into. A looping track is a circle: whatever rings past its end (a
// release, an echo) comes back in at its start, so the loop has no seam.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace game::sounds {

inline constexpr int kRate = 44100;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midi);

// White noise in [-1, 1] from a fixed seed (xorshift32): the same every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();
    // A uniform value in [lo, hi), for placing random details.
    double uniform(double lo, double hi);

private:
    uint32_t state_;
};

// One-pole filters; the cutoff can move from sample to sample.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double hz);
    float process(float x);

private:
    double a_ = 1, y_ = 0;
};

class HighPass {
public:
    explicit HighPass(double cutoffHz) : low_(cutoffHz) {}
    float process(float x) { return x - low_.process(x); }

private:
    LowPass low_;
};

// Attack, then an exponential fall towards the sustain level while held, then a
// release that fades smoothly to zero. Seconds; sustain 0..1.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;  // time constant of the fall
    double sustain = 0.0;
    double release = 0.1;

    auto operator<=>(const Envelope&) const = default;
    double length(double hold) const { return hold + release; }
};

// Walks an envelope one sample at a time (multiplications, no exp() per sample).
class EnvelopeRun {
public:
    EnvelopeRun(const Envelope& env, double hold);
    double next();

private:
    long i_ = 0;
    long attack_, hold_, release_;
    double sustain_, fall_, decayStep_;
    double level_ = 0, releaseFrom_ = 0;
};

// One sine component of a timbre: frequency ratio, level, and an extra
// exponential fade per second (upper partials of a bell die first).
struct Partial {
    double ratio = 1;
    double gain = 1;
    double fade = 0;

    auto operator<=>(const Partial&) const = default;
};
using Timbre = std::vector<Partial>;

class Track {
public:
    // `circular`: a loop; sound past the end wraps to the start. Otherwise it is cut.
    Track(double seconds, bool circular);

    size_t size() const { return samples_.size(); }
    void add(long index, float value);
    // A note starting at `start`, held `hold` seconds, then released.
    void tone(double start, double hold, double hz, double amp, const Envelope& env, const Timbre& timbre);
    // Filtered noise under an envelope: a hi-hat, a clap, a spray.
    void noise(double start, double hold, double amp, const Envelope& env, double lowCutHz, double highCutHz,
               Noise& source);
    // A sine whose pitch glides exponentially from `fromHz` to `toHz` over its length.
    void sweep(double start, double hold, double fromHz, double toHz, double amp, const Envelope& env);
    // A feedback echo mixed in at `wet`.
    void echo(double delaySeconds, double feedback, double wet);
    // Scales so that the loudest sample is `peak`.
    void normalise(float peak);
    std::vector<float> take() { return std::move(samples_); }

private:
    // Music repeats its notes; each distinct one is rendered once and copied.
    struct NoteKey {
        double hz, hold, amp;
        Envelope env;
        Timbre timbre;
        // std::tie rather than a defaulted <=>: not every standard library gives vectors a <=> yet.
        bool operator<(const NoteKey& o) const {
            return std::tie(hz, hold, amp, env, timbre) < std::tie(o.hz, o.hold, o.amp, o.env, o.timbre);
        }
    };
    static std::vector<float> render(const NoteKey& note);
    // Adds `part` starting at sample `first`, wrapping or cutting at the end.
    void mixIn(long first, const std::vector<float>& part);

    std::vector<float> samples_;
    bool circular_;
    std::map<NoteKey, std::vector<float>> notes_;
};

}  // namespace game::sounds
