// Checks that a screenshot shows a drawn game: not blank, and the expected
// colours where they belong.
//
//   check_picture FILE.png REGION=RRGGBB[~TOLERANCE] ...
//
// REGION is left,top,right,bottom as fractions of the picture, measured from
// its top left corner, as a picture viewer shows it. The mean colour of the
// region must be within TOLERANCE (default 32) of RRGGBB in every channel.
// A blank picture (fewer than 64 colours, or one colour over 90% of it) fails
// whatever the regions say.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/app/files.h"
#include "platform/app/png_codec.h"

namespace {

struct Region {
    double left = 0, top = 0, right = 1, bottom = 1;
    int r = 0, g = 0, b = 0;
    int tolerance = 32;
    std::string text;
};

bool parseRegion(const std::string& arg, Region& out) {
    unsigned colour = 0;
    int used = 0;
    out.text = arg;
    if (std::sscanf(arg.c_str(), "%lf,%lf,%lf,%lf=%6x%n", &out.left, &out.top, &out.right, &out.bottom, &colour,
                    &used) != 5)
        return false;
    if (arg[size_t(used)] == '~') out.tolerance = std::atoi(arg.c_str() + used + 1);
    out.r = int(colour >> 16) & 0xff;
    out.g = int(colour >> 8) & 0xff;
    out.b = int(colour) & 0xff;
    return out.left >= 0 && out.top >= 0 && out.right <= 1 && out.bottom <= 1 && out.left < out.right &&
           out.top < out.bottom;
}

bool blank(const pal::png::Image& img) {
    std::map<uint32_t, size_t> counts;
    const size_t pixels = size_t(img.width) * size_t(img.height);
    size_t most = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = &img.rgba[i * 4];
        const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        most = std::max(most, ++counts[key]);
    }
    std::printf("%zu colours; the commonest covers %.1f%%\n", counts.size(), 100.0 * double(most) / double(pixels));
    return counts.size() < 64 || double(most) > 0.9 * double(pixels);
}

bool check(const pal::png::Image& img, const Region& region) {
    const int x0 = int(region.left * img.width), x1 = std::max(x0 + 1, int(region.right * img.width));
    const int y0 = int(region.top * img.height), y1 = std::max(y0 + 1, int(region.bottom * img.height));
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + size_t(c)];
    const double n = double(x1 - x0) * double(y1 - y0);
    const int mean[3] = {int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5)};
    const int want[3] = {region.r, region.g, region.b};
    bool ok = true;
    for (int c = 0; c < 3; ++c) ok = ok && std::abs(mean[c] - want[c]) <= region.tolerance;
    std::printf("%s %s: the mean colour is %02x%02x%02x\n", ok ? "ok  " : "FAIL", region.text.c_str(), mean[0], mean[1],
                mean[2]);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_picture FILE.png [left,top,right,bottom=RRGGBB[~TOLERANCE]]...\n");
        return 2;
    }
    std::string bytes;
    if (!pal::files::readAll(argv[1], bytes)) {
        std::fprintf(stderr, "check_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto img = pal::png::decode(bytes.data(), bytes.size());
    if (!img || img->width == 0 || img->height == 0) {
        std::fprintf(stderr, "check_picture: %s is not a PNG picture\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[1], img->width, img->height);
    bool ok = !blank(*img);
    if (!ok) std::printf("FAIL the picture is blank\n");
    for (int i = 2; i < argc; ++i) {
        Region region;
        if (!parseRegion(argv[i], region)) {
            std::fprintf(stderr, "check_picture: bad region '%s'\n", argv[i]);
            return 2;
        }
        ok = check(*img, region) && ok;
    }
    return ok ? 0 : 1;
}
