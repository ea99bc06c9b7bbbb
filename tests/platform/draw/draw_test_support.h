#pragma once
// Shared by the drawing tests: a private data folder, and a drawing back-end
// double whose frames have known pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/app/application.h"
#include "platform/app/texture2d.h"
#include "platform/render/render_backend.h"

namespace draw_test {
namespace fs = std::filesystem;

// Points the data folder at a fresh folder for the test's lifetime.
class TempDataFolder {
public:
    TempDataFolder() : previous_(pal::app::dataPath()) {
        static std::atomic<int> serial{0};
        path_ = fs::path(::testing::TempDir()) /
                ("palomerra-draw-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(path_);
        pal::app::setDataPath(path_);
    }
    ~TempDataFolder() {
        pal::app::setDataPath(previous_);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path previous_;
    fs::path path_;
};

// Pixel (x, y) of frame n: red = x, green = y, blue = n, so a read shows where
// every pixel came from and which frame it belongs to.
inline pal::Rgba8 knownPixel(int x, int y, int frame) {
    return {uint8_t(x), uint8_t(y), uint8_t(frame), 255};
}

class FakeBackend : public pal::RenderBackend {
public:
    FakeBackend(int width, int height) : width_(width), height_(height) {}
    void drawFrame(pal::Engine&) override { ++framesDrawn; }
    bool readPixels(pal::Engine&, pal::Texture2D& out) override {
        ++reads;
        if (framesDrawn == 0) return false;
        fill(out, framesDrawn);
        return true;
    }
    bool drawWorldPicture(pal::Engine&, pal::Texture2D& out) override {
        ++worldPictures;
        fill(out, framesDrawn + 1);
        return true;
    }
    int framesDrawn = 0;
    int reads = 0;
    int worldPictures = 0;

private:
    void fill(pal::Texture2D& out, int frame) const {
        out = pal::Texture2D(width_, height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) out.SetPixel32(x, y, knownPixel(x, y, frame));
    }
    int width_, height_;
};

}  // namespace draw_test
