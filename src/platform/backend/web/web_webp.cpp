// Still WebP pictures through a canvas of the page: toDataURL answers at once,
// so a frame is encoded within the frame that offers it. A browser that cannot
// make WebP hands back a PNG instead; that is refused here.
#include <emscripten.h>

#include <algorithm>

#include "platform/app/webp_still.h"

// Encodes into Module.palomerraWebp and gives its length: 0 for no WebP, -1
// for a canvas that could not be made.
EM_JS(int, pal_web_webp_encode, (const unsigned char* rgba, int width, int height, double quality), {
    Module.palomerraWebp = null;
    const canvas = Module.palomerraWebpCanvas || (Module.palomerraWebpCanvas = document.createElement('canvas'));
    canvas.width = width;
    canvas.height = height;
    const g = canvas.getContext('2d');
    if (!g) return -1;
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    g.putImageData(image, 0, 0);
    const url = canvas.toDataURL('image/webp', quality);
    const prefix = 'data:image/webp;base64,';
    if (!url.startsWith(prefix)) return 0;
    const text = atob(url.substring(prefix.length));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    Module.palomerraWebp = bytes;
    return bytes.length;
});

EM_JS(void, pal_web_webp_take, (unsigned char* into), {
    HEAPU8.set(Module.palomerraWebp, into);
    Module.palomerraWebp = null;
});

namespace pal::webp {

std::vector<unsigned char> encodeStill(int width, int height, const unsigned char* rgba, int quality,
                                       std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return {};
    }
    const int size = pal_web_webp_encode(rgba, width, height, std::clamp(quality, 0, 100) / 100.0);
    if (size <= 0) {
        error = size < 0 ? "the page cannot draw the picture" : "this browser cannot make WebP pictures";
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    pal_web_webp_take(bytes.data());
    return bytes;
}

}  // namespace pal::webp
