/*
 * Turns the running game's state into one JSON object and writes it to a file. dumpState asks the
 * engine for the active and the persistent scene, walks both trees depth first, and adds the
 * screen's safe area, the stored preferences and the values the game has lent through GameHooks.
 * Screen positions pass through screenToReference, so the figures share the reference canvas with
 * the script's touch commands. A helper that cannot place an element returns null or adds nothing,
 * and the tree walk then leaves that key out. writeDump checks the path first, builds the whole
 * text in memory, and then hands it over for an atomic write.
 */
#include "platform/automation/scene_dump.h"

#include <array>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/app/files.h"
#include "platform/app/screen.h"
#include "platform/automation/game_hooks.h"
#include "platform/automation/reference_canvas.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_backend.h"
#include "platform/render/ui_pieces.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pal::automation {
namespace {
using nlohmann::json;

// Thousandths are plenty to read a layout, and keep dumps of two runs comparable.
double rounded(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

// The centre of a UI element on the reference canvas, as `touch down` takes it.
json canvasCentre(const Object& obj) {
    const RectTransform* rt = obj.getComponent<RectTransform>();
    const Canvas* canvas = rt ? ui::rootCanvasOf(obj) : nullptr;
    // Covers both a missing RectTransform and one with no root canvas. The null returned here is
    // what makes objectTree leave the key out.
    if (!canvas) return nullptr;
    const auto corners = rt->worldCorners();
    // Corners 0 and 2 are taken as opposite ends of a diagonal, so their midpoint stays the centre
    // however the element is turned.
    const auto screen = ui::canvasWorldToScreen(*canvas, (corners[0] + corners[2]) * 0.5f);
    if (!screen) return nullptr;
    const glm::vec2 p = screenToReference(*screen);
    return json::array({rounded(p.x), rounded(p.y)});
}

// An axis-aligned box around screen points, on the reference canvas: x, y of
// its bottom-left corner, width, height.
template <class Points>
json referenceBox(const Points& screen) {
    // The box starts inside out, so the first point replaces both ends. lowest() is needed because
    // min() of a float is the smallest positive value. At least one point must be passed, or these
    // extremes would end up in the result.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : screen) {
        const glm::vec2 r = screenToReference(p);
        lo = glm::min(lo, r);
        hi = glm::max(hi, r);
    }
    // The size is rounded from the exact difference, so x plus width can be a thousandth off the
    // rounded right edge: 0.0004 to 1.0008 gives x 0 and width 1.
    return json::array({rounded(lo.x), rounded(lo.y), rounded(hi.x - lo.x), rounded(hi.y - lo.y)});
}

// The element's rectangle as drawn (after every scale and turn), boxed.
json canvasRect(const Object& obj) {
    const RectTransform* rt = obj.getComponent<RectTransform>();
    const Canvas* canvas = rt ? ui::rootCanvasOf(obj) : nullptr;
    if (!canvas) return nullptr;
    // All four corners are mapped because a turned element needs them: a 100 x 100 square turned
    // by 45 degrees gets a box about 141.421 wide.
    std::array<glm::vec2, 4> screen;
    const auto corners = rt->worldCorners();
    for (size_t i = 0; i < 4; ++i) {
        const auto s = ui::canvasWorldToScreen(*canvas, corners[i]);
        // One corner that has no place on the screen drops the whole rectangle, since a box around
        // the others would be too small.
        if (!s) return nullptr;
        screen[i] = *s;
    }
    return referenceBox(screen);
}

// A text as the back-end sets it: the block of its lines and the ink of its
// glyphs; nothing without fonts.
void addTextRects(json& node, const Text& text, RenderBackend* backend) {
    // Each step runs on the result of the one before, so having no back-end, no run or no
    // measurement all end at the same early return.
    const auto run = backend ? textRunOf(text) : std::nullopt;
    const auto measure = run ? backend->measureText(*run) : std::nullopt;
    if (!measure) return;
    node["textBlockRect"] = referenceBox(textBlockCorners(*run, measure->block));
    node["glyphRect"] = referenceBox(textInkCorners(*run, *measure));
    // The key appears for a count above zero. Where glyphRect is present without it, the back-end
    // found no glyph missing.
    if (measure->missingGlyphs > 0) node["missingGlyphs"] = measure->missingGlyphs;
}

// Builds one object's node and, by recursion, those below it. Hidden objects are not filtered out:
// "shown" also depends on the parents, "activeSelf" is the object's own switch, and comparing the
// two tells whether a parent hides it.
json objectTree(const Object& obj, RenderBackend* backend) {
    const glm::vec3 p = obj.position();
    const glm::vec3 s = obj.localScale();
    json node = {
        {"name", obj.name()},
        {"path", obj.path()},
        {"shown", obj.activeInHierarchy()},
        {"activeSelf", obj.activeSelf()},
        {"position", json::array({rounded(p.x), rounded(p.y), rounded(p.z)})},
        // A panel that grows in is active at scale 0 long before it can be seen.
        {"scale", json::array({rounded(s.x), rounded(s.y), rounded(s.z)})},
    };
    if (const Text* t = obj.getComponent<Text>()) {
        node["text"] = t->text;
        addTextRects(node, *t, backend);
    }
    if (const Button* b = obj.getComponent<Button>()) node["button"] = {{"interactable", b->interactable}};
    // Positions and boxes are added when they exist, so a reader of the dump must expect these
    // keys to be absent on objects outside a canvas.
    if (json c = canvasCentre(obj); !c.is_null()) node["canvasCentre"] = std::move(c);
    if (json r = canvasRect(obj); !r.is_null()) node["canvasRect"] = std::move(r);
    json children = json::array();
    for (const auto& child : obj.children()) children.push_back(objectTree(*child, backend));
    // A leaf gets no "children" key at all rather than an empty array.
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

json sceneTree(const Scene& scene, RenderBackend* backend) {
    // Starts as an array so that a scene without objects is written as [] and not as null.
    json roots = json::array();
    for (const auto& r : scene.roots()) roots.push_back(objectTree(*r, backend));
    return roots;
}

json safeAreaOnCanvas() {
    const ScreenRect s = Screen::safeArea();
    // Two opposite corners are enough here: the rectangle is upright, and the mapping to the
    // canvas shifts and scales without turning.
    const std::array<glm::vec2, 2> corners{glm::vec2(s.x, s.y), glm::vec2(s.x + s.width, s.y + s.height)};
    return referenceBox(corners);
}

json storeContents(const KeyValueStore& store) {
    json prefs = json::object();  // sorted by key
    store.forEach([&](std::string_view key, const std::variant<int, float, std::string>& value) {
        json entry;
        // A variant holds one alternative at a time, so one of these three tests fills the entry.
        // The type is stored beside the value to tell the int 1 from the string "1". Floats are
        // widened to double unrounded, so a stored 0.1f reads 0.10000000149011612.
        if (auto* i = std::get_if<int>(&value)) entry = {{"type", "int"}, {"value", *i}};
        if (auto* f = std::get_if<float>(&value)) entry = {{"type", "float"}, {"value", double(*f)}};
        if (auto* s = std::get_if<std::string>(&value)) entry = {{"type", "string"}, {"value", *s}};
        prefs[std::string(key)] = std::move(entry);
    });
    return prefs;
}

}  // namespace

json dumpState(Engine& engine, const KeyValueStore& store) {
    const Scene* active = engine.activeScene();
    RenderBackend* backend = Rendering::backendOf(engine);
    json state = {
        {"scene", active ? json(active->name()) : json(nullptr)},
        {"frame", engine.time().frame},
        {"time", std::round(engine.time().time * 1000.0) / 1000.0},
        {"safeAreaCanvas", safeAreaOnCanvas()},
        {"objects", active ? sceneTree(*active, backend) : json::array()},
        {"persistent", sceneTree(engine.persistentScene(), backend)},
        {"prefs", storeContents(store)},
    };
    // The lent functions are called now, on the caller's thread, and their values go in last: one
    // lent as "frame" would replace the built-in entry. A function must not withdraw its own name
    // while it runs, because that erases the map entry this loop stands on.
    for (const auto& [name, value] : GameHooks::instance().dumpValues()) state[name] = value();
    return state;
}

std::string dumpPathProblem(const std::filesystem::path& path, const std::filesystem::path& script) {
    // The comparison is case-sensitive, so "a.JSON" is refused. A bare ".json" is refused as well,
    // because the standard library treats it as a name without an extension.
    if (path.extension() != ".json" || path.stem().empty()) return "a dump's file name must end in .json";
    return files::replaceProblem(path, script);
}

bool writeDump(const std::filesystem::path& path, Engine& engine, const KeyValueStore& store) {
    if (const std::string problem = dumpPathProblem(path); !problem.empty()) {
        log::warning("not writing a dump to " + path.string() + ": " + problem);
        return false;
    }
    std::error_code ec;
    // The error code keeps this call from throwing. A folder that could not be made shows up when
    // the write below fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // A text shown by the game may hold bytes that are not UTF-8; replace them
    // rather than throw halfway through a dump.
    const std::string text = dumpState(engine, store).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // The text is complete by now, so an exception thrown while the state was gathered leaves an
    // earlier dump untouched.
    if (!files::writeAtomically(path, text.data(), text.size())) return false;
    log::info("dump written to " + path.string());
    return true;
}

}  // namespace pal::automation
