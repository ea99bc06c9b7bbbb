/*
 * Runs a game world one frame at a time and decides when its objects wake, update and die. A call
 * to frame() advances the clock, then goes through physics steps, phases, component passes,
 * delayed calls and routines in a fixed order, and last performs a requested scene switch.
 * Destroying only marks and queues an object; flushDestroys() tears it down and frees it between
 * those steps, so loops that are under way keep valid pointers. Scene builders and template
 * builders raise a counter that holds back waking until the whole tree stands. Components, calls
 * and routines are reached through lists that hooks may change, hence the indexes, ids and
 * snapshots.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pal {
namespace {
// Head of a chain of engines: each one remembers the engine it replaced in previous_ and puts it
// back when it is destroyed, so engines have to be destroyed in reverse order of construction.
Engine* g_current = nullptr;
}

namespace detail {
double gameTimeNow() { return Engine::current().time().time; }
long frameNow() { return Engine::current().time().frame; }
}  // namespace detail

Engine::Engine(uint64_t seed) : random_(seed), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Tear the world down while every service still exists: components may
    // reach services from OnDisable and OnDestroy.
    for (System* s : systems_) s->sceneUnloading();
    // The active scene goes first, so its components can still reach persistent objects from their
    // last hooks.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (auto& r : s->roots()) teardown(*r);
    }
    // What is left in these lists may hold captured state that refers to objects, so it is dropped
    // before the scenes free their memory.
    routines_.clear();
    calls_.clear();
    active_.reset();
    persistent_.reset();
    systems_.clear();
    // Newest first: a service that looked up an older one can still use it in its own destructor.
    // systems_ holds bare pointers into these services and is emptied before they go.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    // Put back last, so that hooks and service destructors above still find an engine through the
    // static facades.
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) {
        log::error("no engine is running");
        // A reference cannot be empty, so there is nothing to return here; callers that can do
        // without an engine use currentOrNull().
        std::abort();
    }
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool Engine::hasScene(const std::string& name) const { return entryByName(name) != nullptr; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (auto& s : scenes_) out.push_back(s.name);
    return out;
}

const Engine::SceneEntry* Engine::entryByName(const std::string& name) const {
    // The search runs in order of registration, so of two scenes with the same name the earlier
    // one is found.
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const Engine::SceneEntry* Engine::entryByIndex(int index) const {
    for (auto& s : scenes_)
        if (s.buildIndex == index) return &s;
    return nullptr;
}

void Engine::request(const SceneEntry* entry, bool background) {
    // Outside a frame a request belongs to the next frame that runs.
    const long thisFrame = inFrame_ ? time_.frame : time_.frame + 1;
    // In frame 10 a plain request is due in frame 10 and a background one in frame 11; made
    // between frames 10 and 11, they are due in 11 and 12. Assigning replaces an earlier request
    // of either sort.
    pendingLoad_ = LoadRequest{entry, thisFrame + (background ? 1 : 0)};
}

void Engine::loadScene(const std::string& name) {
    if (auto* e = entryByName(name)) return request(e, false);
    log::error("no scene named '" + name + "'");
}

void Engine::loadScene(int buildIndex) {
    if (auto* e = entryByIndex(buildIndex)) return request(e, false);
    log::error("no scene with build index " + std::to_string(buildIndex));
}

void Engine::loadSceneAsync(const std::string& name) {
    if (auto* e = entryByName(name)) return request(e, true);
    log::error("no scene named '" + name + "'");
}

void Engine::loadSceneAsync(int buildIndex) {
    if (auto* e = entryByIndex(buildIndex)) return request(e, true);
    log::error("no scene with build index " + std::to_string(buildIndex));
}

void Engine::loadSceneNow(const std::string& name) {
    if (auto* e = entryByName(name)) return switchTo(*e);
    log::error("no scene named '" + name + "'");
}

// Null when nothing is being built and no scene has been loaded yet.
Scene* Engine::buildTarget() const { return building_ ? building_ : active_.get(); }

void Engine::switchTo(const SceneEntry& entry) {
    // Cleared before any hook runs, so that a load requested by a hook during the switch is kept
    // for a later frame instead of being wiped here.
    pendingLoad_.reset();
    if (active_) {
        // Systems hear of it first, while the components of the scene are still alive.
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
        for (auto& r : active_->roots()) teardown(*r);
        active_.reset();
        compactComponents();
        // Nothing of the old scene may linger: drop its calls and routines now.
        std::erase_if(calls_, [](const Call& c) { return c.destroyTarget ? !c.destroyTarget : !c.owner; });
        // teardown() marked the old owners dead, so their handles read as empty. Routines owned by
        // persistent objects have live handles and carry on in the new scene.
        std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner; });
    }
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    building_ = active_.get();
    // While this is above zero, instantiate() wakes nothing and destroy() only queues, so the
    // builder can wire objects together before any Awake sees them.
    ++constructing_;
    entry.builder();
    --constructing_;
    building_ = nullptr;
    ++switches_;
    // Snapshot: components may create objects while they wake.
    std::vector<Object*> roots;
    for (auto& r : active_->roots()) roots.push_back(r.get());
    for (Object* r : roots) activateTree(*r);
}

// ---------------------------------------------------------------- templates

void Engine::registerTemplate(std::string path, TemplateBuilder builder) { templates_[std::move(path)] = std::move(builder); }

Template Engine::resource(const std::string& path) const {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        log::error("no packaged resource at '" + path + "'");
        return {};
    }
    return {path, it->second};
}

Object& Engine::instantiate(const Template& t, Object* parent) {
    Scene* previous = building_;
    // New roots go to the scene of the parent if it has one, else to the scene being built, else
    // to the active scene. The old target is restored below because template builders may
    // instantiate other templates.
    building_ = parent && parent->scene() ? parent->scene() : (building_ ? building_ : active_.get());
    ++constructing_;
    Object* root = nullptr;
    if (t.build) {
        root = &t.build();
    } else {
        log::error("instantiate of an empty template");
        // Callers get a reference and must have an object, so a placeholder stands in for the
        // missing one.
        root = &Object::create("(missing template)");
    }
    if (parent) root->setParent(parent, false);
    --constructing_;
    building_ = previous;
    // Only the outermost call wakes the tree. When a template instantiates another, the counter
    // goes 1, 2, 1, and the inner object waits; at 0 the outer call wakes both together.
    if (!constructing_) activateTree(*root);
    return *root;
}

Object& Engine::instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Object* parent) {
    // With the counter at 1 here, the nested instantiate() takes it to 2 and back to 1, so it
    // skips waking and leaves that to this function.
    ++constructing_;  // place it before anything wakes
    Object& o = instantiate(t, parent);
    o.setPosition(position);
    o.setRotation(rotation);
    --constructing_;
    if (!constructing_) activateTree(o);
    return o;
}

// ---------------------------------------------------------------- lifecycle

void Engine::registerComponent(Component& c) {
    // runPass() compares this with the running frame to hold Start back: a component created in
    // frame 7 can start in frame 8 at the earliest.
    c.createdFrame_ = time_.frame;
    components_.push_back(&c);
}

void Engine::activateTree(Object& root) {
    // Relies on the stored state of the parent being up to date, which is why refresh() goes from
    // the top down.
    bool parentActive = root.parent() ? root.parent()->activeInHierarchy() : true;
    refresh(root, parentActive);
}

void Engine::componentActivationChanged(Object& obj) {
    // teardown() will call OnDisable for a dying object, so a change of state must not wake or
    // show it again.
    if (obj.destroyPending_) return;
    activateTree(obj);
}

// Brings every component under `obj` in line with its effective shown state.
void Engine::refresh(Object& obj, bool parentActive) {
    const bool active = parentActive && obj.activeSelf_ && !obj.destroyPending_;
    obj.activeInHierarchy_ = active;
    // Indexes, not iterators: a hook may add components or children.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (active && !c.awoken_) {
            // The flags are set before their hooks, here and below, so that a hook that leads back
            // into refresh() does not get called a second time.
            c.awoken_ = true;
            c.Awake();
        }
        // The stored state is read again because Awake may have hidden this object through a
        // nested refresh(); `active` would then be stale and OnEnable would run on a hidden
        // object.
        const bool want = active && c.enabled_ && obj.activeInHierarchy_;
        if (want && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
        } else if (!want && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < obj.children_.size(); ++i) refresh(*obj.children_[i], obj.activeInHierarchy_);
}

void Engine::destroy(Object* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        // A delayed destroy travels as a call with a target but no owner or function. The handle
        // reads as empty if the object dies earlier, and runCalls() then skips the entry.
        calls_.push_back({time_.time + delay, callSeq_++, {}, Handle<Object>(obj), {}});
        return;
    }
    obj->destroyPending_ = true;
    pendingDestroy_.push_back(obj);
    // Between frames (tests, tools) there is no pass to end: take effect now.
    if (!inFrame_ && !constructing_) flushDestroys();
}

void Engine::teardown(Object& obj) {
    // Children go before their parent. Within one object, each enabled component gets OnDisable
    // before the first OnDestroy, so components can still rely on each other while they switch
    // off.
    for (auto& ch : obj.children_) teardown(*ch);
    for (auto& c : obj.components_) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (auto& c : obj.components_) {
        if (c->awoken_) c->OnDestroy();
        // Handles to the component turn empty only after its OnDestroy. A component that never
        // woke gets no OnDestroy but is marked dead all the same.
        c->life_->alive = false;
        auto it = std::find(components_.begin(), components_.end(), c.get());
        // The slot is emptied rather than erased: runPass() may be walking this list by index, and
        // erasing would shift the components behind it.
        if (it != components_.end()) *it = nullptr;
    }
    obj.life_->alive = false;
    obj.activeInHierarchy_ = false;
}

void Engine::flushDestroys() {
    while (!pendingDestroy_.empty()) {
        // Hooks run by teardown() may destroy more objects. Those land in the emptied list and
        // form the next batch, so the loop ends only when a batch leads to no further destroys.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (Object* o : batch) {
            if (!o->life_->alive) continue;  // already gone with an ancestor
            teardown(*o);
        }
        for (Object* o : batch) {
            // Free the tree: the owning container drops it.
            bool gone = false;
            for (Object* p = o->parent_; p; p = p->parent_)
                if (p->destroyPending_ && std::find(batch.begin(), batch.end(), p) != batch.end()) gone = true;
            if (gone) continue;
            if (o->parent_) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove_if(sib.begin(), sib.end(), [o](auto& c) { return c.get() == o; }), sib.end());
            } else if (o->scene_) {
                o->scene_->release(*o);  // the returned owner frees it here
            }
        }
    }
}

void Engine::compactComponents() {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

size_t Engine::liveComponentCount() const {
    // Slots of destroyed components stay in the list as null until it is compacted, so its size
    // alone would count too many.
    return size_t(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::dontDestroyOnLoad(Object& obj) {
    Object* root = &obj;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_.get()) return;
    if (root != &obj) log::warning("dontDestroyOnLoad moves the whole tree of '" + root->name() + "'");
    // Ownership moves from one scene to the other without a teardown, so no hooks run and handles
    // stay valid. An object outside any scene yields nothing to adopt and is left as it is.
    auto owned = root->scene_ ? root->scene_->release(*root) : nullptr;
    if (owned) persistent_->adopt(std::move(owned));
}

Object* Engine::find(std::string_view path) const {
    if (active_)
        if (Object* o = active_->find(path)) return o;
    return persistent_->find(path);
}

Object* Engine::mainCameraObject() const {
    Object* found = nullptr;
    // The walk is not cut short at a match, so the check on `found` is what keeps the first camera
    // instead of the last.
    auto look = [&](Object& o) {
        if (!found && o.activeInHierarchy() && o.tag() == "MainCamera") found = &o;
    };
    if (active_) active_->forEach(look);
    if (!found) persistent_->forEach(look);
    return found;
}

// ---------------------------------------------------------------- calls and routines

void Engine::scheduleCall(Component& owner, std::function<void()> fn, float seconds) {
    // Negative delays count as zero. A zero delay asked for in Update still runs in this frame, as
    // runCalls() comes later; asked for inside a delayed call, it waits for the next frame.
    calls_.push_back({time_.time + std::max(0.0f, seconds), callSeq_++, Handle<Component>(&owner), {}, std::move(fn)});
}

void Engine::cancelCalls(Component& owner) {
    // Delayed destroys have an empty owner, so they never match and stay scheduled.
    std::erase_if(calls_, [&](const Call& c) { return c.owner.get() == &owner; });
}

long Engine::startRoutine(Component& owner, Routine routine) {
    // Ids start at 1, so 0 tells the caller that the routine is already over and there is nothing
    // to stop.
    if (routine.finished()) return 0;
    const long id = ++routineSeq_;
    routines_.push_back({id, Handle<Component>(&owner), std::move(routine)});
    return id;
}

void Engine::stopRoutine(long id) {
    std::erase_if(routines_, [id](const RunningRoutine& r) { return r.id == id; });
}

void Engine::stopRoutines(Component& owner) {
    std::erase_if(routines_, [&](const RunningRoutine& r) { return r.owner.get() == &owner; });
}

void Engine::runCalls() {
    // Due calls in order of due time, then of scheduling; calls added meanwhile wait.
    std::vector<Call> due;
    std::vector<Call> keep;
    // The small margin absorbs rounding in summed time: ten steps of 0.1 add up to
    // 0.9999999999999999 as doubles, and a call due at 1.0 should run then.
    for (auto& c : calls_) (c.due <= time_.time + 1e-9 ? due : keep).push_back(std::move(c));
    calls_ = std::move(keep);
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& c : due) {
        if (c.destroyTarget) {
            destroy(c.destroyTarget.get());
            continue;
        }
        Component* owner = c.owner.get();
        // An earlier call in this round may have destroyed the owner; its handle stays valid until
        // the flush, hence the second test. A hidden owner still gets its calls, unlike routines.
        if (!owner || owner->object().destroyPending()) continue;
        c.fn();
    }
}

void Engine::runRoutines(WaitKind kind) {
    // Routines started while we run are not resumed in the same round.
    const size_t n = routines_.size();
    // Ids are collected instead of positions because each resumed routine may add or remove
    // entries; one that was stopped meanwhile is simply not found.
    std::vector<long> ids;
    for (size_t i = 0; i < n; ++i) ids.push_back(routines_[i].id);
    for (long id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; });
        if (it == routines_.end()) continue;
        Component* owner = it->owner.get();
        // A routine whose owner is hidden when its turn comes is dropped, not paused: showing the
        // object again does not bring it back. Disabling just the component does not end it.
        if (!owner || !owner->object().activeInHierarchy() || owner->object().destroyPending()) {
            routines_.erase(it);
            continue;
        }
        auto& p = it->routine.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::Seconds: ready = kind == WaitKind::Seconds && time_.time + 1e-9 >= p.wakeTime; break;
            // Shares the round of the timed waits. With 5 stored in p.frame, the routine stays put
            // in frame 5 and resumes in frame 6.
            case WaitKind::NextFrame: ready = kind == WaitKind::Seconds && time_.frame > p.frame; break;
            case WaitKind::EndOfFrame: ready = kind == WaitKind::EndOfFrame; break;
            case WaitKind::None: break;
        }
        if (!ready) continue;
        // Resuming may start or stop other routines and reallocate the list:
        // take the routine out while it runs.
        Routine r = std::move(it->routine);
        Handle<Component> ownerHandle = it->owner;
        routines_.erase(it);
        r.resume();
        // It keeps its id, so stopRoutine() still works with the number handed out at the start,
        // but it moves to the back of the list.
        if (!r.finished()) routines_.push_back({id, ownerHandle, std::move(r)});
    }
}

// ---------------------------------------------------------------- frame

void Engine::onPhase(Phase phase, std::function<void()> fn) { phaseHooks_.emplace_back(phase, std::move(fn)); }

void Engine::runPhase(Phase p) {
    // By index: a phase may create a service (the first canvas of a run, say),
    // which appends to the list.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->phase(p);
    for (size_t i = 0; i < phaseHooks_.size(); ++i)
        if (phaseHooks_[i].first == p) phaseHooks_[i].second();
    // Objects destroyed during this phase are gone before the next one begins.
    flushDestroys();
}

void Engine::runPass(bool late) {
    // Fixed up front, so components created by hooks in this pass wait for a later one. The list
    // can grow during the loop, but does not shrink through destroys.
    const size_t n = components_.size();
    if (!late) {
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            // Start runs once, and only after the component has been enabled; one created hidden
            // starts in the first Update pass that finds it shown. This loop finishes before the
            // first Update, so components can count on those started here.
            if (c && !c->started_ && c->enabledCalled_ && c->createdFrame_ < time_.frame) {
                c->started_ = true;
                c->Start();
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Tested at each turn because an earlier Update may have hidden or disabled this
        // component.
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
    flushDestroys();
}

void Engine::frame(float realDt) {
    // The facades must reach the engine that is being stepped, even if another was constructed
    // later; the former one is restored at the end.
    Engine* outer = g_current;
    g_current = this;
    inFrame_ = true;
    const double before = time_.time;
    time_.advance(realDt);

    // 1. Fixed physics steps for the game time that passed.
    const float step = Time::fixedDeltaTime();
    // Steps are the whole multiples of `step` passed since the last frame, so no remainder has to
    // be stored. With a step of 0.02, going from 0.05 to 0.11 gives 5 - 2 = 3 steps; if game time
    // stands still, none run.
    const long stepsBefore = long(before / step + 1e-9);
    const long stepsNow = long(time_.time / step + 1e-9);
    for (long s = stepsBefore; s < stepsNow; ++s) {
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(step);
        flushDestroys();
    }
    // 2. Input, then UI pointer events.
    runPhase(Phase::Input);
    runPhase(Phase::UIEvents);
    // 3. Start and Update.
    runPass(false);
    // 4. Delayed calls, then routines waiting for time or the next frame.
    runCalls();
    flushDestroys();
    runRoutines(WaitKind::Seconds);
    flushDestroys();
    // 5. Tweens, animators.
    runPhase(Phase::Tweens);
    runPhase(Phase::Animation);
    // 6. LateUpdate.
    runPass(true);
    // 7. Drawing; 8. routines waiting for the end of the frame.
    runPhase(Phase::Draw);
    runRoutines(WaitKind::EndOfFrame);
    flushDestroys();
    runPhase(Phase::FrameEnd);
    // 9. A requested scene load.
    if (pendingLoad_ && pendingLoad_->dueFrame <= time_.frame) switchTo(*pendingLoad_->entry);
    // No index loop over the components is under way at this point, so slots may shift.
    compactComponents();
    inFrame_ = false;
    g_current = outer;
}

void Engine::runFrames(int count, float realDt) {
    for (int i = 0; i < count; ++i) frame(realDt);
}

void Engine::runFor(double seconds, float realDt) {
    // Without the margin, a sum that rounds to just under the target would cost one frame too
    // many. For 1 second at 0.25 this runs four frames. realDt has to be above zero, as only
    // advancing real time ends the loop.
    const double end = time_.realtime + seconds - 1e-9;
    while (time_.realtime < end) frame(realDt);
}

// Static facade of time.
float Time::deltaTime() { return Engine::current().time().delta; }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDelta; }
double Time::time() { return Engine::current().time().time; }
double Time::realtime() { return Engine::current().time().realtime; }
float Time::timeScale() { return Engine::current().time().scale; }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::setTimeScale(float s) { Engine::current().time().scale = s < 0 ? 0 : s; }
// Holds are kept per owner, so game time stays held until the last of them lets go; the pointer
// serves only as an identity.
void Time::holdGameTime(const void* owner, bool held) { Engine::current().time().holds.set(owner, held); }
bool Time::gameTimeHeld() { return Engine::current().time().holds.any(); }
long Time::frameCount() { return Engine::current().time().frame; }

}  // namespace pal
