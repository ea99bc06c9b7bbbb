#pragma once
// The gallery's scene tests: the front end with the gallery's controls named
// once, and the gallery opened and at rest on its first diver.
#include "front_end_fixture.h"

class GalleryFixture : public FrontEnd {
protected:
    static constexpr const char* kSelect = "Canvas/SelectionButton";
    static constexpr const char* kSelectFace = "Canvas/SelectionButton/SelectFace";
    static constexpr const char* kPriceFace = "Canvas/SelectionButton/PriceFace";
    static constexpr const char* kPrice = "Canvas/SelectionButton/PriceFace/Price";
    static constexpr const char* kForward = "Canvas/MovementButtons/Forward";
    static constexpr const char* kCoinText = "Canvas/Coins/Text";
    static constexpr const char* kToastText = "Canvas/Toast/Text";
    static constexpr const char* kPurchase = "Canvas/PurchasePanel";

    // Opens the gallery and lets the carousel settle on the first diver.
    void startGallery() {
        startScene("Gallery");
        run(2.0);
    }
};
