#pragma once
// Everything one frame shows, worked out once for every drawing back-end: the
// main camera's background and world, then the UI on top.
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

FramePicture composeFrame(Engine& engine, RoundShapes round);

}  // namespace pal
