/*
 * Builds and rearranges the object tree and works out world transforms by walking up the parents
 * on each call; no world value is cached, so moving a parent shows at once in its children.
 * Ownership sits in the parent's or scene's list, while parent_ and scene_ are plain back links
 * that have to change together with it. Outside construction, creating or moving an object or
 * switching its own active flag ends with a call that tells the engine.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace pal {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    // Handles have to read as empty before the teardown below, so that code run by the destructors
    // of children and components cannot reach this object through one.
    life_->alive = false;
    // Children go first, then our components.
    children_.clear();
    components_.clear();
}

Object& Object::create(std::string name, Object* parent) {
    std::unique_ptr<Object> obj(new Object(std::move(name)));
    Object& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        ref.setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(obj));
    } else {
        Engine& e = Engine::current();
        Scene* target = e.buildTarget();
        if (!target) {
            log::error("Object::create(" + ref.name_ + ") with no scene to hold it");
            target = &e.persistentScene();
        }
        target->adopt(std::move(obj));
    }
    // Outside a builder the new object joins the live tree at once.
    Engine& e = Engine::current();
    if (!e.constructing()) e.componentActivationChanged(ref);
    return ref;
}

void Object::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine* e = Engine::currentOrNull();
    if (e && !e->constructing()) e->componentActivationChanged(*this);
}

Object* Object::child(size_t index) const {
    if (index >= children_.size()) {
        log::warning("object '" + path() + "' has no child " + std::to_string(index));
        return nullptr;
    }
    return children_[index].get();
}

// Each level settles on the first child of that name that is not pending destruction and does not
// go back: with two children 'a', the path 'a/b' fails if only the second holds 'b'. An empty path
// gives this object itself.
Object* Object::find(std::string_view p) const {
    const Object* cur = this;
    while (!p.empty() && cur) {
        auto slash = p.find('/');
        std::string_view part = p.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        cur = next;
        p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so an object cannot become its own parent either. A
    // cycle would make the upward walks endless.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) {
            log::error("cannot parent '" + name_ + "' under its own descendant");
            return;
        }
    // World values must be read before the move, while the old parents still define them.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    // Holds ownership between the two lists; erasing the old entry without it would delete this
    // object in the middle of the call.
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = scene_->release(*this);
    }
    parent_ = newParent;
    if (newParent) {
        setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* s = scene_ ? scene_ : Engine::current().activeScene();
        s->adopt(std::move(self));
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of 2 becomes 1.5 locally. The lower bound
        // prevents division by a parent scale of zero.
        setLocalScale(worldScale / glm::max(ps, glm::vec3(1e-6f)));
    }
    Engine* e = Engine::currentOrNull();
    if (e && !e->constructing()) e->componentActivationChanged(*this);
}

glm::mat4 Object::localToWorld() const {
    // Read from right to left: scale first, then rotation, then translation, with the parent's
    // matrix applied last.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

glm::mat4 Object::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Object::position() const {
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Object::setPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Object::setRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left: a parent at
    // 90 degrees about y and a world rotation of 120 about y leave 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

glm::vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Object::rotateWorld(const glm::vec3& axis, float degrees) {
    // An axis of almost no length has no direction and cannot be normalized, so the call does
    // nothing.
    if (glm::length(axis) < 1e-9f) return;
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setRotation(glm::normalize(turn * rotation()));
}

void Object::rotateLocalEuler(const glm::vec3& degrees) {
    glm::quat q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
                  glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
                  glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // The turn goes on the right to act about the object's own axes; rotateWorld puts it on the
    // left for world axes.
    localRotation_ = glm::normalize(localRotation_ * q);
}

void Object::attach(std::unique_ptr<Component> c) {
    // The back link is set before registration, so the component can already reach its object when
    // the engine receives it.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine& e = Engine::current();
    e.registerComponent(ref);
    if (!e.constructing() && activeInHierarchy_) e.componentActivationChanged(*this);
}

}  // namespace pal
