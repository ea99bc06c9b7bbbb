#pragma once
// What a drawing back-end offers the engine: draw the frame, and hand back the
// pixels of the frame it drew. The engine's Rendering service calls drawFrame
// at the drawing step of every frame and takes the screen captures asked for
// during the frame at its end. Without a back-end nothing is drawn, and
// captures and pixel reads log a warning and do nothing.
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/ui_pieces.h"

namespace pal {

class Texture2D;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the world and the UI of `engine` as they are now.
    virtual void drawFrame(Engine& engine) = 0;
    // Puts the last drawn frame, pal::Screen-sized, into `out`; false when there is none.
    virtual bool readPixels(Engine& engine, Texture2D& out) = 0;
    // Draws the world alone as it is now (composeFrame's WorldAlone: no UI
    // but the world-space canvases and the captions) and puts it, pal::Screen-
    // sized, into `out`; false when this back-end cannot. Called at the drawing
    // step before drawFrame, which draws the screen's frame over it.
    virtual bool drawWorldPicture(Engine& engine, Texture2D& out) = 0;
    // How `run` is set (wrapped to its rectangle's width), in screen pixels;
    // nothing when this back-end has no fonts or the text draws no ink.
    virtual std::optional<TextMeasure> measureText(const TextRun&) { return std::nullopt; }
};

class Rendering : public System {
public:
    // Installs `backend` on `engine`, before the first frame that should be
    // drawn. The back-end is shared because whoever made it (the desktop
    // window) may close it before or after the engine ends.
    static void install(Engine& engine, std::shared_ptr<RenderBackend> backend);
    // The back-end of `engine`, or null.
    static RenderBackend* backendOf(const Engine& engine);

    RenderBackend* backend() const { return backend_.get(); }
    // Writes a PNG of this frame to `path` at the end of the frame, then tells
    // `done` (when given) whether the file was written.
    void requestCapture(std::filesystem::path path, std::function<void(bool written)> done = {}) {
        captures_.push_back({std::move(path), std::move(done)});
    }
    // Hands `done` a picture of the world alone, drawn at this frame's drawing
    // step as the frame is drawn (null when the back-end could not draw it).
    // Without a back-end, `done` is told at once.
    static void requestWorldPicture(Engine& engine, std::function<void(const Texture2D* picture)> done);
    void phase(Phase p) override;

private:
    void writeCaptures(Engine& engine);
    void drawWorldPictures(Engine& engine);

    struct Capture {
        std::filesystem::path path;
        std::function<void(bool written)> done;
    };

    std::shared_ptr<RenderBackend> backend_;
    std::vector<Capture> captures_;
    std::vector<std::function<void(const Texture2D*)>> worldPictures_;
};

}  // namespace pal
