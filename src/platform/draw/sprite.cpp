/*
 * Holds sprites in one static map from name to shared reference. Replacing an entry or clearing
 * the map drops only the map's own reference, so a holder's sprite stays alive.
 */
#include "platform/draw/sprite.h"

#include <map>
#include <set>

#include "platform/core/log.h"

namespace pal {
namespace {
std::map<std::string, SpriteRef>& library() {
    static std::map<std::string, SpriteRef> lib;
    return lib;
}
}  // namespace

SpriteRef SpriteLibrary::add(Sprite sprite) {
    auto ref = std::make_shared<const Sprite>(std::move(sprite));
    library()[ref->name] = ref;
    return ref;
}

SpriteRef SpriteLibrary::find(const std::string& name) {
    auto it = library().find(name);
    if (it != library().end()) return it->second;
    static std::set<std::string> reported;
    // insert reports true only for a new name, which limits the warning to the first miss; clear()
    // does not reset this set.
    if (reported.insert(name).second) log::warning("no sprite named '" + name + "'");
    return nullptr;
}

std::vector<SpriteRef> SpriteLibrary::all() {
    std::vector<SpriteRef> out;
    for (const auto& [name, sprite] : library()) out.push_back(sprite);
    return out;
}

void SpriteLibrary::clear() { library().clear(); }

}  // namespace pal
