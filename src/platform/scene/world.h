#pragma once
// The running engine: the objects of the loaded scene and of the ones kept across loads, the
// clocks, the frame loop with its fixed phase order, delayed calls, waiting routines, the
// template store, and the engine systems (physics, animation, audio, rendering, input) that
// plug into the phases.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"

namespace tl {

class CopyContext;

// An engine area that takes part in the frame. Each hook runs at its place in the order:
// beginFrame (input) -> [physicsStep per step] -> frame updates -> delayed calls and routines
// -> animate -> late updates -> render -> endFrame.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void beginFrame(World&) {}
    // After the components' onPhysicsStep of one step: collision detection and contact hooks.
    virtual void physicsStep(World&) {}
    virtual void animate(World&) {}
    virtual void render(World&) {}
    virtual void endFrame(World&) {}
    // Before a scene load destroys the scene's objects.
    virtual void sceneUnloading(World&) {}
};

// How a copied template is placed under its new parent.
enum class Placement { local, world };

class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- clocks ---------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }

    // ---- objects --------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies `source` and its subtree (components with their fields; references inside the
    // copied tree point at the copies). Local placement keeps the source's local transform under
    // the new parent; world placement keeps its world transform.
    GameObject& instantiate(const GameObject& source, GameObject* parent = nullptr,
                            Placement placement = Placement::local);
    GameObject& instantiate(const GameObject& source, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Destroys now: hooks run, handles empty at once, memory is freed at the end of the frame.
    void destroy(GameObject& object);
    // Destroys after `delay` seconds of scaled time.
    void destroy(GameObject& object, float delay);
    void destroy(Component& component);
    // Keeps a root object (and its subtree) when another scene is loaded.
    void keepAcrossLoads(GameObject& root);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A root by name, then a path of child names: "MainGame/containUIPlay/buttonPause".
    GameObject* find(std::string_view path) const;
    // Depth first over every root; active objects only unless `includeInactive`.
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;

    // ---- content --------------------------------------------------------------------------
    void setContentDirectory(std::filesystem::path directory) {
        contentDirectory_ = std::move(directory);
    }
    const std::filesystem::path& contentDirectory() const { return contentDirectory_; }
    // Destroys the objects not kept across loads, then builds the scene from content (a path
    // relative to the content directory). Throws ContentError on bad content.
    void loadScene(const std::string& relativePath);
    const std::string& sceneName() const { return sceneName_; }
    // A template from content ("templates/runner_001.json"), loaded once and kept inactive
    // outside every scene; copy it with instantiate().
    GameObject& loadTemplate(const std::string& relativePath);

    // ---- frame loop -----------------------------------------------------------------------
    // Runs one frame of `realSeconds` (the display's frame time, or 1/fps headless).
    void step(float realSeconds);
    void setAppPaused(bool paused);

    // ---- systems --------------------------------------------------------------------------
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        const std::size_t number = kindNumber<T>();
        if (systemsByType_.size() <= number)
            systemsByType_.resize(number + 1);
        systemsByType_[number] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    // Asked for by many components every frame: an index, not a search.
    template <class T>
    T* system() const {
        const std::size_t number = kindNumber<T>();
        return number < systemsByType_.size() ? static_cast<T*>(systemsByType_[number]) : nullptr;
    }

    // ---- used by objects and components ---------------------------------------------------
    void componentAdded(Component& component);
    void activationChanged(GameObject& object);
    void enabledChanged(Component& component);
    std::uint64_t startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner, std::uint64_t id = 0);
    void scheduleCall(Component& owner, double due, std::uint64_t sequence);
    // Reached from a pass hook's default: components of this type skip that pass from now on.
    void leaveOutOfPass(Component& component, PassHook pass);
    std::uint64_t nextSequence() { return ++sequence_; }

  private:
    friend class GameObject;
    std::unique_ptr<GameObject> takeRoot(GameObject& root);
    void addRoot(std::unique_ptr<GameObject> root);

    struct ScheduledCall {
        double due;
        std::uint64_t sequence;
        Component* owner;
        std::weak_ptr<char> alive;
    };
    struct ActiveRoutine {
        Component* owner;
        std::weak_ptr<char> alive;
        std::uint64_t id;
        Routine routine;
        std::uint64_t lastResumedFrame;
        bool stopped;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };
    // A component with its creation number, the order every list of components keeps.
    struct NumberedComponent {
        std::uint64_t created;  // the component's creation number
        Component* component;
    };

    // Calls `hook` on every started and enabled component created before the pass began, in
    // creation order, as it is at the moment of the call: one switched on ahead of the pass's
    // place still takes part, one switched on behind it waits for the next pass.
    template <class Hook>
    void forEachRunning(PassHook pass, Hook hook);
    void startRunning(Component& component);
    void stopRunning(Component& component);
    // Takes the component out of one pass's list; false when it was not in it.
    bool dropFromPass(Component& component, PassHook pass);
    std::vector<NumberedComponent>& passList(PassHook pass);
    void runPhysicsSteps();
    void runPendingStarts();
    void runDelayedCalls();
    void runRoutines();
    void runDelayedDestroys();
    void endFrame();
    void deliverActivation(GameObject& object, bool becameActive);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void destroyTree(GameObject& object);
    void forgetComponents(const GameObject& freed);
    GameObject& copyTree(const GameObject& source, GameObject* parent, CopyContext& context);

    Time time_;
    LayerTable layers_;
    std::filesystem::path contentDirectory_;
    std::string sceneName_;
    float physicsAccumulator_ = 0;
    bool inFrame_ = false;
    static constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};
    std::uint64_t sequence_ = 0;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> keptRoots_;
    std::unique_ptr<GameObject> templateHolder_;
    std::map<std::string, Handle<GameObject>, std::less<>> templates_;  // empty once destroyed
    std::vector<std::string> templatesLoading_;  // the chain of templates being built
    std::vector<std::unique_ptr<GameObject>> graveyard_;

    // Every component by creation number. A freed one's entry is emptied in place (a frame that
    // frees a few then costs no pass over all of them); the list is packed when half are empty.
    std::vector<NumberedComponent> components_;
    size_t emptiedComponents_ = 0;
    std::uint64_t lastCreated_ = 0;  // the creation number of the newest component
    // For each pass, the started and enabled components whose type may have its hook, by
    // creation number, kept up to date at every switch: a pass skips the rest (most of a pooled
    // track sleeps, most components have one or two of the hooks) without touching them.
    std::array<std::vector<NumberedComponent>, 3> running_;
    // Changes with the lists, so a pass knows to find its place again.
    std::uint64_t runningEdits_ = 0;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<ScheduledCall> callHeap_;
    std::vector<std::unique_ptr<ActiveRoutine>> routines_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    // By the number each system's class has for lookups by type; empty where none was added.
    std::vector<WorldSystem*> systemsByType_;
};

}  // namespace tl
