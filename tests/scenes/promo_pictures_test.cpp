// The 22 promotion pictures are all there, each under its own path, and no
// two are alike.
#include <gtest/gtest.h>

#include <set>

#include "platform/draw/sprite.h"
#include "scenes/menu/promo_pictures.h"

TEST(PromoPictures, EachPromotedGameHasItsOwnPicture) {
    menu::registerPromoPictures();
    std::set<std::string> drawings;
    for (int i = 0; i < 22; ++i) {
        pal::SpriteRef s = pal::SpriteLibrary::find("Promos/" + std::to_string(i) + "Ad");
        ASSERT_TRUE(s) << i;
        EXPECT_NE(s->svg.find("<svg"), std::string::npos);
        drawings.insert(menu::promoPictureBody(i));
    }
    EXPECT_EQ(drawings.size(), 22u);
}
