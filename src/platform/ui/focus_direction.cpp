/*
 * Picks the box an arrow key moves to in one pass that keeps the best candidate so far. Each box
 * is first recast along the direction of travel, so one set of comparisons serves all four
 * directions. Candidates that do not lie that way are dropped; the rest meet the current best
 * first by beam, then by score.
 */
#include "platform/ui/focus_direction.h"

#include <algorithm>
#include <cmath>

namespace pal::ui {
namespace {

// A box seen along the direction of travel: `lo`..`hi` along it, `across`
// the span across it.
struct Along {
    float lo, hi, acrossLo, acrossHi;
    float centreAcross() const { return (acrossLo + acrossHi) * 0.5f; }
};

// Negating the major axis for left and down makes travel always run towards larger values: going
// left, x 10..30 becomes -30..-10, and min and max restore the order.
Along along(const Rect& r, glm::ivec2 d) {
    const glm::vec2 lo = r.min, hi = r.max();
    const int major = d.x != 0 ? 0 : 1;
    const int minor = 1 - major;
    const float sign = float(d[major]);
    const float a = lo[major] * sign, b = hi[major] * sign;
    return {std::min(a, b), std::max(a, b), lo[minor], hi[minor]};
}

// The second test matters only for a source with no length along the way, which may share its
// start with the target.
bool liesThatWay(const Along& from, const Along& to) {
    return (from.lo < to.lo || from.hi <= to.lo) && from.hi < to.hi;
}

// Strict comparisons, so boxes whose edges merely touch are not in the beam.
bool inBeam(const Along& from, const Along& to) { return to.acrossLo < from.acrossHi && to.acrossHi > from.acrossLo; }

float gap(const Along& from, const Along& to) { return std::max(0.0f, to.lo - from.hi); }
float gapToFarEdge(const Along& from, const Along& to) { return std::max(1.0f, to.hi - from.hi); }

// A gap of 10 with centres 30 apart scores 1300 + 900 = 2200 and loses to a gap of 12 straight
// ahead, 1872.
float score(const Along& from, const Along& to) {
    const float major = gap(from, to);
    const float minor = std::abs(from.centreAcross() - to.centreAcross());
    return 13.0f * major * major + minor * minor;
}

// Whether `a`, in the beam, wins over `b` outside it: always sideways; going
// up or down, unless `b` lies wholly nearer than `a` begins.
bool beamBeats(const Along& from, const Along& a, const Along& b, bool sideways) {
    if (!inBeam(from, a) || inBeam(from, b)) return false;
    if (b.lo < from.hi || sideways) return true;
    // With the source ending at 10, `b` at 12..20 and `a` starting at 25, 15 < 10 fails and the
    // beam does not decide.
    return gap(from, a) < gapToFarEdge(from, b);
}

}  // namespace

std::optional<size_t> nearestInDirection(const std::vector<Rect>& boxes, size_t from, glm::ivec2 direction) {
    // Equal tests mean both axes are zero or both are set, and neither names a single direction.
    if (from >= boxes.size() || (direction.x == 0) == (direction.y == 0)) return std::nullopt;
    const bool sideways = direction.x != 0;
    const Along source = along(boxes[from], direction);
    std::optional<size_t> best;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i == from) continue;
        const Along candidate = along(boxes[i], direction);
        if (!liesThatWay(source, candidate)) continue;
        if (!best) {
            best = i;
            continue;
        }
        const Along current = along(boxes[*best], direction);
        // On equal scores the earlier box stays, as the comparison is strict.
        if (beamBeats(source, candidate, current, sideways) ||
            (!beamBeats(source, current, candidate, sideways) && score(source, candidate) < score(source, current)))
            best = i;
    }
    return best;
}

}  // namespace pal::ui
