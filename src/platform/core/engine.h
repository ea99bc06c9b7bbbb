#pragma once
// The engine: one loop, one thread, one documented frame order. It owns the
// scenes, the lifecycle of components, time, delayed calls, timed routines and
// the random source; the other modules plug in as systems that run at fixed
// phases of the frame (see docs/architecture.md, "The frame").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace pal {

// The phases at which systems run, in frame order.
enum class Phase {
    Input,       // 2: poll input, then UI pointer events
    UIEvents,
    Tweens,      // 5: tweens, then animators
    Animation,
    Draw,        // 7
    FrameEnd,    // after end-of-frame routines: store commit and the like
};

class System {
public:
    virtual ~System() = default;
    // One fixed step of game time (physics).
    virtual void fixedStep(float /*dt*/) {}
    virtual void phase(Phase) {}
    // A scene is about to be torn down (the active one, not the persistent one).
    virtual void sceneUnloading() {}
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game scripts reach through static facades: the most
    // recently constructed live engine.
    static Engine& current();
    static Engine* currentOrNull();

    // --- Scenes ---
    void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    // Requests take effect at the end of this frame; a background load at the end
    // of the next. Several requests in one frame: the last wins, one switch.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    void loadSceneAsync(const std::string& name);
    void loadSceneAsync(int buildIndex);
    // Loads at once, outside a frame (program start, tests).
    void loadSceneNow(const std::string& name);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    int sceneSwitchCount() const { return switches_; }
    bool hasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;

    // The object that is being built (scene or template), where new roots go.
    Scene* buildTarget() const;

    // --- Templates (packaged resources by path) ---
    void registerTemplate(std::string path, TemplateBuilder builder);
    // The template at `path`, or an empty one (logged) when there is none.
    Template resource(const std::string& path) const;
    Object& instantiate(const Template& t, Object* parent = nullptr);
    Object& instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Object* parent = nullptr);

    // --- Lifetimes ---
    // Destroys at the end of the current pass (or after `delay` seconds of game time).
    void destroy(Object* obj, float delay = 0);
    // Moves a root object into the persistent scene.
    void dontDestroyOnLoad(Object& obj);
    // Finds an object by path in the active scene, then the persistent one.
    Object* find(std::string_view path) const;
    // The first active object tagged "MainCamera".
    Object* mainCameraObject() const;
    size_t liveComponentCount() const;
    size_t pendingRoutineCount() const { return routines_.size(); }
    size_t pendingCallCount() const { return calls_.size(); }

    // --- Frame ---
    // Runs one frame with `realDt` seconds of real time.
    void frame(float realDt);
    void runFrames(int count, float realDt);
    // Runs frames until `seconds` of real time have passed.
    void runFor(double seconds, float realDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomSource& random() { return random_; }

    // --- Systems and services ---
    template <class T>
    T& addService(std::unique_ptr<T> s) {
        T& ref = *s;
        if constexpr (std::is_base_of_v<System, T>) systems_.push_back(&ref);
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(s));
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The service of type T, created (default-constructed) on first use. Static
    // facades of the modules use this, so a bare Engine has every system it needs.
    template <class T>
    T& ensureService() {
        if (T* s = findService<T>()) return *s;
        return addService(std::make_unique<T>());
    }
    // Runs `fn` at `phase` of every frame, after the systems of that phase.
    void onPhase(Phase phase, std::function<void()> fn);

    // --- Used by components and objects ---
    void registerComponent(Component& c);
    void componentActivationChanged(Object& obj);
    void scheduleCall(Component& owner, std::function<void()> fn, float seconds);
    void cancelCalls(Component& owner);
    long startRoutine(Component& owner, Routine routine);
    void stopRoutine(long id);
    void stopRoutines(Component& owner);
    bool constructing() const { return constructing_ > 0; }

private:
    struct Call {
        double due;
        uint64_t seq;
        Handle<Component> owner;
        Handle<Object> destroyTarget;  // for delayed destroys
        std::function<void()> fn;
    };
    struct RunningRoutine {
        long id;
        Handle<Component> owner;
        Routine routine;
    };
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct LoadRequest {
        const SceneEntry* entry;
        long dueFrame;
    };

    const SceneEntry* entryByName(const std::string& name) const;
    const SceneEntry* entryByIndex(int index) const;
    void request(const SceneEntry* entry, bool background);
    void switchTo(const SceneEntry& entry);
    void activateTree(Object& root);
    void refresh(Object& obj, bool parentActive);
    void flushDestroys();
    void teardown(Object& obj);
    void runPass(bool late);
    void runCalls();
    void runRoutines(WaitKind kind);
    void runPhase(Phase p);
    void compactComponents();

    TimeState time_;
    RandomSource random_;
    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int constructing_ = 0;
    bool inFrame_ = false;
    std::optional<LoadRequest> pendingLoad_;
    int switches_ = 0;
    std::map<std::string, TemplateBuilder> templates_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    std::vector<Object*> pendingDestroy_;
    std::vector<Call> calls_;
    uint64_t callSeq_ = 0;
    std::vector<RunningRoutine> routines_;
    long routineSeq_ = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<System*> systems_;
    std::vector<std::pair<Phase, std::function<void()>>> phaseHooks_;
    Engine* previous_ = nullptr;
};

}  // namespace pal
