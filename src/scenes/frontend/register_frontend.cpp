/*
 * Runs the front end's registrations in one pass, pictures first, then templates and scenes.
 */
#include "scenes/frontend/register_frontend.h"

#include "scenes/frontend/frontend_sprites.h"
#include "scenes/gallery/gallery_pictures.h"
#include "scenes/gallery/gallery_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/promo_pictures.h"
#include "scenes/persistent/persistent_templates.h"

namespace frontend {

void registerFrontEnd(pal::Engine& engine) {
    // Also registers the arena's shared sprites, from which the pop-up frame and the toast strip
    // are made.
    sprites::registerAll();
    menu::registerPromoPictures();
    gallery::registerGalleryPictures();
    persistent::registerPersistentTemplates(engine);
    menu::registerMenuScene(engine);
    gallery::registerGalleryScene(engine);
}

}  // namespace frontend
