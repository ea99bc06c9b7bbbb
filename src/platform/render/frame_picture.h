#pragma once
// Everything one frame shows, worked out once for every drawing back-end: the
// main camera's background and world, then the UI on top. A picture of the
// world alone has the same background and world, and of the UI only the
// world-space canvases and the captions meant for such pictures.
#include <vector>

#include "platform/draw/mesh.h"
#include "platform/render/ui_pieces.h"

namespace pal {

class Engine;

struct FramePicture {
    Color background = Color::black();  // the main camera's; black without one
    MeshList world;                     // empty without a main camera
    std::vector<UiPiece> ui;
};

enum class FrameContent { Screen, WorldAlone };

FramePicture composeFrame(Engine& engine, RoundShapes round, FrameContent content = FrameContent::Screen);

}  // namespace pal
