/*
 * Holds a scene's root objects and passes their ownership in and out through adopt and release,
 * which Object uses when it creates or re-parents roots.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/object.h"

namespace pal {

Scene::~Scene() = default;

void Scene::adopt(std::unique_ptr<Object> root) {
    root->parent_ = nullptr;
    root->setSceneRecursive(this);
    roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Scene::release(Object& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    // Null means the object is not a root here, and nothing has changed.
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

Object* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->destroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        // A failed search moves on to the next root of the same name.
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::forEach(const std::function<void(Object&)>& fn) const {
    // Parents come before their children, inactive objects included. The callback must not add or
    // remove entries in a list being walked.
    std::function<void(Object&)> walk = [&](Object& o) {
        fn(o);
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& r : roots_) walk(*r);
}

}  // namespace pal
