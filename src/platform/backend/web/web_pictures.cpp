/*
 * Flattens a composed frame into two number lists in canvas pixels, eight floats per vertex and
 * seven ints per draw call, and hands both to the page's painter at once. drawFrame and
 * drawWorldPicture both go through followLanguage, composeFrame and paint, which lists the world
 * meshes before the interface pieces, so list order is drawing order. The clip is shared state:
 * setClip must run before the addMesh or addText it applies to. Picture numbers tell the sources
 * apart: positive for sprites, negative for texts, 0 for plain colour.
 */
#include "platform/backend/web/web_pictures.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/app/screen.h"
#include "platform/app/texture2d.h"
#include "platform/core/log.h"
#include "platform/i18n/translations.h"
#include "platform/render/text_block.h"

// The page script's painter (painter.js).
EM_JS(void, pal_web_paint, (float r, float g, float b, const float* vertices, int vertexCount, const int* calls, int callCount, int ax, int ay, int aw, int ah), {
    Module.palomerra.painter.paint([r, g, b], HEAPF32.subarray(vertices >> 2, (vertices >> 2) + vertexCount * 8),
                                   HEAP32.subarray(calls >> 2, (calls >> 2) + callCount * 7), [ax, ay, aw, ah]);
});
EM_JS(void, pal_web_sprite, (int id, const char* name, const char* svg, const char* imagePath, int width, int height), {
    Module.palomerra.painter.addSprite(id, UTF8ToString(name), UTF8ToString(svg), UTF8ToString(imagePath), width, height);
});
EM_JS(void, pal_web_drop_sprite, (int id), { Module.palomerra.painter.dropSprite(id); });
EM_JS(int, pal_web_text, (const char* lines, int bold, int pixelSize, int align, int* size), {
    return Module.palomerra.painter.text(UTF8ToString(lines), !!bold, pixelSize, align, HEAP32, size >> 2);
});
EM_JS(void, pal_web_text_language, (const char* code), { Module.palomerra.painter.setLanguage(UTF8ToString(code)); });
EM_JS(int, pal_web_read, (int x, int y, int w, int h, unsigned char* out), {
    return Module.palomerra.painter.read(x, y, w, h, HEAPU8.subarray(out, out + w * h * 4)) ? 1 : 0;
});

namespace pal::web {

// Screen y runs up and canvas y runs down, hence the flip. With a screen 600 high in an area 300
// high at y0 50, sy is 0.5, so y 600 lands on 50 and y 0 on 350.
struct WebPictures::Mapping {
    float x0, y0, sx, sy, screenHeight;
    glm::vec2 operator()(glm::vec2 p) const { return {x0 + p.x * sx, y0 + (screenHeight - p.y) * sy}; }
};

void WebPictures::drawFrame(Engine& engine) {
    followLanguage(engine);
    paint(composeFrame(engine, RoundShapes::Meshes));
    // Line breaks age by drawn frames; drawWorldPicture leaves this call out, so an extra picture
    // does not age them.
    lines_.endFrame();
    drawn_ = true;
}

bool WebPictures::drawWorldPicture(Engine& engine, Texture2D& out) {
    followLanguage(engine);
    paint(composeFrame(engine, RoundShapes::Meshes, FrameContent::WorldAlone));
    // The canvas holds this picture now; the frame drawn next covers it.
    drawn_ = false;
    return readPixelsOfCanvas(out);
}

void WebPictures::followLanguage(Engine& engine) {
    if (const auto* t = engine.findService<i18n::Translations>(); t && t->language() != language_) {
        language_ = t->language();
        pal_web_text_language(language_.c_str());
    }
}

void WebPictures::paint(const FramePicture& frame) {
    vertices_.clear();
    calls_.clear();
    const int screenW = Screen::width(), screenH = Screen::height();
    // A screen size of 0 would divide by zero in the scales, so nothing is listed then; the
    // background still goes to the page and expired sprites are still swept.
    if (area_.width > 0 && area_.height > 0 && screenW > 0 && screenH > 0) {
        const Mapping map{float(area_.x), float(area_.y), float(area_.width) / float(screenW),
                          float(area_.height) / float(screenH), float(screenH)};
        // clip_ still holds the last box set by the previous paint, so it goes back to the whole
        // area for the world meshes.
        setClip(std::nullopt, map);
        for (const Mesh& mesh : frame.world) addMesh(mesh, mesh.sprite ? spriteTexture(mesh.sprite) : 0, map);
        for (const UiPiece& piece : frame.ui) {
            setClip(piece.clip, map);
            if (piece.text)
                addText(*piece.text, map);
            else
                addMesh(piece.mesh, piece.mesh.sprite ? spriteTexture(piece.mesh.sprite) : 0, map);
        }
    }
    const Color bg = frame.background;
    pal_web_paint(bg.r, bg.g, bg.b, vertices_.data(), int(vertices_.size() / 8), calls_.data(), int(calls_.size() / 7),
                  area_.x, area_.y, area_.width, area_.height);
    // Runs after painting, while the frame still holds its sprites, so a picture just drawn is not
    // dropped here.
    sweepSprites();
}

bool WebPictures::readPixels(Engine&, Texture2D& out) { return drawn_ && readPixelsOfCanvas(out); }

bool WebPictures::readPixelsOfCanvas(Texture2D& out) {
    if (area_.width <= 0 || area_.height <= 0) return false;
    // Sized first because the page writes width * height * 4 bytes straight into this buffer.
    out = Texture2D(area_.width, area_.height);
    if (!pal_web_read(area_.x, area_.y, area_.width, area_.height, out.pixels().data())) {
        log::warning("cannot read the page's pixels");
        return false;
    }
    return true;
}

// The flip swaps lower and upper edges, so min and max are taken again after mapping. Edges round
// outward to keep partly covered pixels: 10.3 to 20.2 becomes 10 to 21, width 11. The box is cut
// to the area, and one wholly outside gets size 0 rather than a negative one.
void WebPictures::setClip(const std::optional<Rect>& clip, const Mapping& map) {
    int box[4] = {area_.x, area_.y, area_.width, area_.height};
    if (clip) {
        const glm::vec2 a = map(clip->min), b = map(clip->max());
        const int x0 = std::max(area_.x, int(std::floor(std::min(a.x, b.x))));
        const int y0 = std::max(area_.y, int(std::floor(std::min(a.y, b.y))));
        const int x1 = std::min(area_.x + area_.width, int(std::ceil(std::max(a.x, b.x))));
        const int y1 = std::min(area_.y + area_.height, int(std::ceil(std::max(a.y, b.y))));
        box[0] = x0, box[1] = y0, box[2] = std::max(0, x1 - x0), box[3] = std::max(0, y1 - y0);
    }
    std::copy(box, box + 4, clip_);
}

void WebPictures::addMesh(const Mesh& mesh, int texture, const Mapping& map) {
    if (mesh.empty() || (mesh.sprite && texture == 0)) return;
    const int first = int(vertices_.size() / 8);
    for (int i : mesh.indices) {
        if (i < 0 || size_t(i) >= mesh.vertices.size()) continue;
        const Vertex& v = mesh.vertices[size_t(i)];
        const glm::vec2 p = map(v.position);
        vertices_.insert(vertices_.end(), {p.x, p.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
    }
    const int count = int(vertices_.size() / 8) - first;
    // Consecutive pieces with the same picture and clip are one draw call.
    const size_t n = calls_.size();
    // Comparing with the last call alone keeps the drawing order. After {5, 0, 6, clip}, six more
    // vertices of texture 5 under the same clip start at 6 = 0 + 6 and just raise the count to 12.
    if (n >= 7 && calls_[n - 7] == texture && calls_[n - 6] + calls_[n - 5] == first &&
        std::equal(clip_, clip_ + 4, calls_.begin() + long(n) - 4)) {
        calls_[n - 5] += count;
        return;
    }
    calls_.insert(calls_.end(), {texture, first, count, clip_[0], clip_[1], clip_[2], clip_[3]});
}

void WebPictures::addText(const TextRun& run, const Mapping& map) {
    const glm::vec2 box = textBoxSize(run);
    if (box.x <= 0 || box.y <= 0 || run.text.empty()) return;
    // Text is laid out at its canvas size: pixelSize 40 at sy 0.5 asks for 20, and a box 301 wide
    // at sx 0.5 wraps at 150.
    const int pixels = int(std::lround(run.pixelSize * map.sy));
    int size[2] = {0, 0};
    const std::string& lines = lines_.lines(run.text, run.bold, pixels, int(std::floor(box.x * map.sx)));
    const int texture = pal_web_text(lines.c_str(), run.bold ? 1 : 0, pixels, int(run.alignment) % 3, size);
    if (texture <= 0 || size[0] <= 0 || size[1] <= 0) return;
    // The text block's size back in screen pixels; texts are negative ids in the painter.
    addMesh(textBlockQuad(run, {float(size[0]) / map.sx, float(size[1]) / map.sy}), -texture, map);
}

int WebPictures::spriteTexture(const SpriteRef& sprite) {
    auto it = sprites_.find(sprite.get());
    if (it != sprites_.end()) {
        // A mismatch means the address now belongs to another sprite, so the old picture is
        // dropped before the new one is added.
        if (it->second.sprite.lock() == sprite) return it->second.texture;
        pal_web_drop_sprite(it->second.texture);
        sprites_.erase(it);
    }
    if (sprite->svg.empty() && sprite->imagePath.empty()) {
        log::warning("sprite '" + sprite->name + "' has no picture; it is not drawn");
        // Remembering 0 keeps the warning from repeating each frame while the sprite lives, and
        // addMesh skips its meshes.
        sprites_[sprite.get()] = {sprite, 0};
        return 0;
    }
    const int id = nextTexture_++;
    pal_web_sprite(id, sprite->name.c_str(), sprite->svg.c_str(), sprite->imagePath.c_str(), sprite->width, sprite->height);
    sprites_[sprite.get()] = {sprite, id};
    return id;
}

void WebPictures::sweepSprites() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (!it->second.sprite.expired()) {
            ++it;
            continue;
        }
        // 0 marks a sprite without a picture, for which the page holds nothing.
        if (it->second.texture) pal_web_drop_sprite(it->second.texture);
        it = sprites_.erase(it);
    }
}

}  // namespace pal::web
