#pragma once
// The front end's scene tests: the whole game (GameHarness) with the ad,
// package and URL doubles installed and the front end's class-wide values
// back at their start, as at the start of a run.
#include <string>
#include <vector>

#include "Scripts/Gallery.h"
#include "Scripts/ScrollRect/ScrollRectSnapController.h"
#include "ads/CustomAds.h"
#include "platform/core/engine.h"
#include "platform/services/listed_packages.h"
#include "platform/services/recording_ads.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/services.h"
#include "support/game_harness.h"

class FrontEnd : public GameHarness {
protected:
    pal::RecordingAdService::Record ads;
    pal::ListedPackages::Record packages;
    std::vector<std::string> opened;

    void SetUp() override {
        GameHarness::SetUp();
        CustomAds::ResetForNewRun();
        ScrollRectSnapController::selectBtnActiveControl = true;
        ads.autoInitialize = true;
        pal::services::install(std::make_unique<pal::RecordingAdService>(ads));
        pal::services::install(std::make_unique<pal::ListedPackages>(packages));
        pal::services::install(std::make_unique<pal::RecordingUrlOpener>(opened));
        installLevelTable();
    }

    // Objects of the run that carry a component of type T, in every scene.
    template <class T>
    int countAlive() {
        int n = 0;
        auto visit = [&](auto& self, pal::Object& o) -> void {
            if (o.getComponent<T>()) ++n;
            for (const auto& c : o.children()) self(self, *c);
        };
        for (pal::Scene* s : {engine().activeScene(), &engine().persistentScene()})
            if (s)
                for (const auto& r : s->roots()) visit(visit, *r);
        return n;
    }

    Gallery& gallery() { return *must("Main Camera").getComponent<Gallery>(); }
    ScrollRectSnapController& carousel() {
        return *must("Canvas/PlayerSelection/Window/Content").getComponent<ScrollRectSnapController>();
    }
};
