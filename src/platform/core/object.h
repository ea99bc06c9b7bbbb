#pragma once
// A scene object: a name, a tag, its own and effective shown state, a parent,
// children by index, a transform and components. Objects are owned by their
// parent (or by their scene when they are roots) and destroyed through the engine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace pal {

class Component;
class Scene;
class Engine;

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creates an object under `parent`, or as a root of the scene being built
    // (or the active scene) when `parent` is null.
    static Object& create(std::string name, Object* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // Shown state: own flag, and effective (it and every parent shown).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // Child by index; null when out of range (logged), never undefined behaviour.
    Object* child(size_t index) const;
    // Child by name, or by a path of names joined by '/'.
    Object* find(std::string_view path) const;
    size_t siblingIndex() const;
    // Re-parents, keeping the world transform (as editors do) unless told not to.
    void setParent(Object* parent, bool keepWorld = true);
    Scene* scene() const { return scene_; }
    // Slash-joined names from the scene root.
    std::string path() const;

    // Transform.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void setLocalRotation(const glm::quat& r) { localRotation_ = r; }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    // Turns about an axis in world space, by degrees.
    void rotateWorld(const glm::vec3& axis, float degrees);
    // Turns about the object's own axes by Euler angles in degrees (z, then x, then y).
    void rotateLocalEuler(const glm::vec3& degrees);

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

    std::shared_ptr<Life> life() const { return life_; }
    bool isAlive() const { return life_->alive; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Scene;
    explicit Object(std::string name);
    void attach(std::unique_ptr<Component> c);
    void setSceneRecursive(Scene* s);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins a live tree
    bool destroyPending_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

using ObjectRef = Handle<Object>;

}  // namespace pal
