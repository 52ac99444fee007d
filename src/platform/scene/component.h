#pragma once
// A component: behaviour attached to a scene object. The world calls its lifecycle hooks in a
// fixed order each frame:
//
//   input -> physics steps (each: onPhysicsStep, collision detection, contact and trigger hooks)
//         -> onFrame -> delayed calls and waiting routines -> animation (events) -> onLateFrame
//         -> render
//
// and, around that, onCreate (once, when its object first becomes active), onEnable / onDisable
// (each time it becomes active and enabled, or stops being so), onStart (once, before its first
// physics step or frame update), onAppPause and onDestroy.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace tl {

class GameObject;
class Transform;
class World;
class ComponentType;
class Collider;
struct Contact;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // ---- identity -------------------------------------------------------------------------
    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *type_; }
    const LifeToken& lifeToken() const { return life_; }
    bool destroyed() const { return !life_.alive(); }

    // ---- enabling -------------------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // ---- operations by name ---------------------------------------------------------------
    // Calls an operation registered for this component's type; false when there is none.
    bool call(std::string_view operation, std::string_view argument = {});

    // ---- delayed calls (scaled game time) -------------------------------------------------
    // The operation must be one the type registers: another name is a code error
    // (Log::codeError), never a silent no-op.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float interval);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const { return !pendingCalls_.empty(); }

    // ---- waiting routines -----------------------------------------------------------------
    // Starts `routine` now (it runs to its first wait). Returns an id for stopRoutine; 0 when
    // the routine ended at once or the component is not active and enabled.
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

  protected:
    // ---- lifecycle hooks ------------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onContactStart(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class World;
    friend class GameObject;
    friend class LifecycleDispatch;

    // The hooks of the frame passes. Overrides may be protected or public; the defaults are
    // private, so reaching one means the type has no override of its own, and the world leaves
    // the type out of that pass from then on (most components have only one or two of these).
    virtual void onPhysicsStep();
    virtual void onFrame();
    virtual void onLateFrame();

    struct PendingCall {
        std::string operation;
        double due = 0;
        float interval = -1;  // < 0: once
        std::uint64_t sequence = 0;
    };
    void schedule(std::string_view operation, float delay, float interval);

    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    LifeToken life_;
    std::uint64_t creationNumber_ = 0;  // creation order within the world, from 1
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // onEnable was called and onDisable not yet
    std::vector<PendingCall> pendingCalls_;
};

// The hooks of the frame passes, one bit each.
enum class PassHook : std::uint8_t { physicsStep = 1, frame = 2, lateFrame = 4 };

// Calls lifecycle hooks from outside the component (physics, animation and other engine areas).
class LifecycleDispatch {
  public:
    static void contactStart(Component& c, const Contact& contact) { c.onContactStart(contact); }
    static void contactEnd(Component& c, const Contact& contact) { c.onContactEnd(contact); }
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
};

}  // namespace tl
