#pragma once
// Draws the frame picture in the page's WebGL canvas. The painting itself is
// the page script's (painter.js): this side turns a frame into one list of
// triangles in canvas pixels and a list of draw calls (picture, clip) and hands
// both over at once. Sprites are drawn by the browser from their SVG text or
// image file, texts with the browser's text rendering in the packaged fonts,
// in lines broken here (WebTextLines). The page is told the texts' language
// (i18n/translations.h), which fetches the faces only that language needs.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_picture.h"
#include "platform/render/letterbox.h"
#include "platform/render/render_backend.h"
#include "platform/backend/web/web_text_lines.h"

namespace pal::web {

class WebPictures : public RenderBackend {
public:
    void setArea(const Letterbox& area) { area_ = area; }
    void drawFrame(Engine& engine) override;
    bool readPixels(Engine& engine, Texture2D& out) override;
    // Painted in the canvas and read back before the frame is painted over it.
    bool drawWorldPicture(Engine& engine, Texture2D& out) override;

private:
    // Tells the page the language its texts are laid out in, when it changed.
    void followLanguage(Engine& engine);
    void paint(const FramePicture& frame);
    bool readPixelsOfCanvas(Texture2D& out);
    struct Mapping;
    void addMesh(const Mesh& mesh, int texture, const Mapping& map);
    void addText(const TextRun& run, const Mapping& map);
    void setClip(const std::optional<Rect>& clip, const Mapping& map);
    int spriteTexture(const SpriteRef& sprite);
    void sweepSprites();

    struct SpriteEntry {
        std::weak_ptr<const Sprite> sprite;  // a new sprite may reuse a freed one's address
        int texture = 0;
    };
    Letterbox area_;
    bool drawn_ = false;
    std::map<const Sprite*, SpriteEntry> sprites_;
    int nextTexture_ = 1;
    // Reused from frame to frame: x, y, r, g, b, a, u, v per vertex; and per
    // draw call: texture (0 plain colour), first vertex, vertex count, clip x, y, w, h.
    std::vector<float> vertices_;
    std::vector<int> calls_;
    int clip_[4] = {0, 0, 0, 0};
    WebTextLines lines_;
    std::string language_;  // as the page was last told
};

}  // namespace pal::web
