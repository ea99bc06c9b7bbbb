/*
 * Writes the vector sprites as PNG pictures with an index, and the synthesised clips as WAV or
 * Vorbis, under an assets folder. Sprites come from the shared SpriteLibrary, so they must be
 * registered before cookSprites runs; cookSounds needs no such step. Both log a failed item, carry
 * on with the rest and return false at the end, and both sweep out cooked files that the current
 * run did not account for.
 */
#include "asset_cooker.h"

#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "shared/sounds/game_clips.h"
#include "platform/app/files.h"
#include "platform/audio/wav_file.h"
#include "platform/core/log.h"
#include "platform/draw/cooked_sprites.h"
#include "platform/ui/canvas.h"
#include "scenes/frontend/frontend_sprites.h"
#include "scenes/gallery/gallery_pictures.h"
#include "scenes/menu/promo_pictures.h"
#include "scenes/share/share_button.h"
#include "png_smallest.h"
#include "svg_raster.h"
#include "vorbis_encoder.h"

namespace fs = std::filesystem;

namespace cook {
namespace {

// Vorbis quality (oggenc's --quality, over ten) of a compressed clip: the
// music's at 5; the effects', whose noise a waveform measure holds to closely,
// at 8. Decoded, each stays within the game clips test's signal-to-noise
// bound of the synthesiser's.
float vorbisQuality(const std::string& clip) {
    return clip == game::sounds::kMenuMusic || clip == game::sounds::kGameplayMusic ? 0.5f : 0.8f;
}

// Empty bytes count as failure, which is how a refused encoding reaches the callers. The folder's
// error is dropped because the write that follows fails without the folder.
bool write(const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return !bytes.empty() && pal::files::writeAtomically(file, bytes);
}

// Pictures left from sprites that were renamed or dropped, clips cooked in
// another format before.
void removeStale(const fs::path& folder, const std::set<fs::path>& keep) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Deletion waits until the walk is over, as changing a directory under its iterator leaves
    // unspecified what it visits. Paths are compared as written, so `keep` must be built from the
    // same root as `folder`.
    std::vector<fs::path> stale;
    const std::set<fs::path> cooked = {".png", ".wav", ".ogg"};
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && cooked.count(entry.path().extension()) && !keep.count(entry.path()))
            stale.push_back(entry.path());
    for (const fs::path& p : stale) fs::remove(p, ec);
}

}  // namespace

void registerGameSprites() {
    frontend::sprites::registerAll();  // with the arena's
    menu::registerPromoPictures();
    gallery::registerGalleryPictures();
    scenes::shareIcon();
}

std::optional<pal::png::Image> rasterise(const pal::Sprite& sprite, int scale) {
    // Drawn afresh from the vector at each size, not enlarged: a 100 by 40 sprite at 2x is
    // rasterised at 200 by 80.
    return rasteriseSvg(sprite.svg, sprite.width * scale, sprite.height * scale);
}

bool cookSprites(const fs::path& assets) {
    nlohmann::json index = {{"reference", {{"width", int(pal::Canvas::kReferenceWidth)}, {"height", int(pal::Canvas::kReferenceHeight)}}},
                            {"scales", pal::cooked::kSpriteScales},
                            {"sprites", nlohmann::json::array()}};
    std::set<fs::path> written;
    bool ok = true;
    for (const pal::SpriteRef& sprite : pal::SpriteLibrary::all()) {
        // Sprites without a vector drawing have nothing to rasterise and stay out of the index.
        if (sprite->svg.empty()) continue;
        nlohmann::json files = nlohmann::json::object();
        for (int scale : pal::cooked::kSpriteScales) {
            const auto file = pal::cooked::spriteFile(sprite->name, scale);
            const auto image = file ? rasterise(*sprite, scale) : std::nullopt;
            const fs::path out = file ? assets / *file : fs::path();
            // Only a picture that was written enters `written` and `files`; a failed scale is
            // missing from the index, and any older picture of it is swept away below.
            if (!image || !write(out, encodeSmallestPng(*image))) {
                pal::log::error("cannot cook sprite '" + sprite->name + "' at " + std::to_string(scale) + "x");
                ok = false;
                continue;
            }
            written.insert(out);
            files[std::to_string(scale) + "x"] = *file;
        }
        index["sprites"].push_back({{"name", sprite->name},
                                    {"width", sprite->width},
                                    {"height", sprite->height},
                                    {"pivot", {sprite->pivot.x, sprite->pivot.y}},
                                    {"files", files}});
    }
    removeStale(assets / pal::cooked::kSpriteFolder, written);
    const std::string text = index.dump(1);
    if (!write(assets / pal::cooked::kSpriteIndex, {text.begin(), text.end()})) ok = false;
    return ok;
}

bool cookSounds(const fs::path& assets) {
    bool ok = true;
    std::set<fs::path> written;
    for (const pal::AudioClip& clip : game::sounds::synthesiseGameClips()) {
        const fs::path file = assets / game::sounds::cookedClipFile(clip.name);
        // Noted before the write, unlike the sprites: a clip that fails to cook does not have its
        // file from an earlier run swept away.
        written.insert(file);
        const auto bytes = game::sounds::cookedCompressed(clip.name) ? encodeVorbis(clip, vorbisQuality(clip.name)) : pal::wav::encode(clip);
        if (!write(file, bytes)) {
            pal::log::error("cannot cook the sound " + clip.name);
            ok = false;
        }
    }
    removeStale(assets / "cooked/sounds", written);
    return ok;
}

}  // namespace cook
