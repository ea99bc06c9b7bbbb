#pragma once
// A scene: a named tree of root objects. The engine keeps the active scene and
// a persistent one for objects that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pal {

class Object;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Finds an object by a slash-joined path of names from a root.
    Object* find(std::string_view path) const;
    // Visits every object depth-first in creation order.
    void forEach(const std::function<void(Object&)>& fn) const;

private:
    friend class Object;
    friend class Engine;
    void adopt(std::unique_ptr<Object> root);
    std::unique_ptr<Object> release(Object& root);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Object>> roots_;
};

// A scene builder creates the scene's objects (Object::create) and their components.
using SceneBuilder = std::function<void()>;
// A template builder creates an object tree and returns its root.
using TemplateBuilder = std::function<Object&()>;

// A template reference as a component field holds it (a prefab).
struct Template {
    std::string path;
    TemplateBuilder build;
    explicit operator bool() const { return bool(build); }
};

}  // namespace pal
