/*
 * Folds what a piece draws into one running 64-bit hash, field by field in a fixed order. A piece
 * with text is hashed as text and returns early; otherwise its mesh is hashed. Changing the order
 * or the fields changes the resulting fingerprints.
 */
#include "platform/render/piece_fingerprint.h"

#include <cstring>
#include <string_view>

namespace pal {
namespace {

// FNV-1a over the bytes of plain values.
struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;

    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
    // Hashes the object's raw bytes, so pass plain values without padding, whose bytes may differ
    // between equal values. Structs such as Color go in member by member.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        // The length goes first, so the bytes that follow cannot be confused with the end of the
        // text.
        value(s.size());
        bytes(s.data(), s.size());
    }
    void color(const Color& c) {
        for (float f : {c.r, c.g, c.b, c.a}) value(f);
    }
    void point(glm::vec2 p) {
        value(p.x);
        value(p.y);
    }
};

}  // namespace

std::uint64_t fingerprint(const UiPiece& piece) {
    Hasher h;
    h.value(piece.clip.has_value());
    if (piece.clip) {
        h.point(piece.clip->min);
        h.point(piece.clip->size);
    }
    if (piece.text) {
        const TextRun& run = *piece.text;
        // This tag, 1 for text and 2 for a mesh, keeps the two kinds of piece apart.
        h.value(std::uint8_t(1));
        h.text(run.text);
        h.value(run.bold);
        h.value(run.alignment);
        h.color(run.color);
        h.value(run.pixelSize);
        for (glm::vec2 c : run.corners) h.point(c);
        return h.h;
    }
    const Mesh& mesh = piece.mesh;
    h.value(std::uint8_t(2));
    h.value(mesh.sprite.get());
    if (mesh.sprite && mesh.sprite->pixels) {
        h.value(mesh.sprite->pixels.get());
        // Pixels redrawn in place keep their address, so the revision is what tells the new
        // picture from the old.
        h.value(mesh.sprite->pixels->revision);
    }
    h.value(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        h.point(v.position);
        h.color(v.color);
        h.point(v.uv);
    }
    h.bytes(mesh.indices.data(), mesh.indices.size() * sizeof(int));
    return h.h;
}

}  // namespace pal
