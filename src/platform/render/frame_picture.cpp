/*
 * Gathers a frame's background, world meshes and UI pieces from the engine's present state in one
 * pass, with `round` handed on to both world and UI.
 */
#include "platform/render/frame_picture.h"

#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/shape_masks.h"

namespace pal {

FramePicture composeFrame(Engine& engine, RoundShapes round, FrameContent content) {
    masks::newFrame();
    FramePicture frame;
    Object* cameraObject = engine.mainCameraObject();
    // An absent camera object and one lacking a Camera end alike: the UI is still composed.
    if (const Camera* camera = cameraObject ? cameraObject->getComponent<Camera>() : nullptr) {
        frame.background = camera->backgroundColor;
        frame.world = DrawList::worldMeshes(engine, *camera, round);
    }
    frame.ui = content == FrameContent::Screen ? uiPieces(engine, round) : worldPictureUiPieces(engine, round);
    return frame;
}

}  // namespace pal
