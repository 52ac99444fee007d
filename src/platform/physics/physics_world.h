#pragma once
// The physics layer of a world: the registered colliders and bodies, one discrete step at the
// current transforms per fixed step, the contact and trigger events of that step, and the ray
// and sphere queries.
//
// A step: move the awake dynamic bodies by gravity and velocity (never along z), diff the touching
// pairs against the last step, push the bodies out of the solids they sink into, then deliver
// contact ends, contact starts and trigger entries. A contact starts when two boxes touch or
// overlap and ends only when they are more than `contactSkin` apart, so resting contact does not
// flicker. Only pairs of a body's collider and a collider without a body are considered.
//
// A new pair met along the axis whose gap closed last within the step (the shallowest way out when
// they already overlapped at the last step). Its one contact point lies on the other box's face
// across that axis, at the centre of the overlap, and the body is pushed out along that axis; a
// pair that met along z (forward, which physics never changes) is pushed the shallowest way out
// along x or y, and not at all when that way is z too (a frontal hit).

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/layer_matrix.h"
#include "platform/scene/world.h"

namespace tl {

class Body;

inline constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};

struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::string_view layerName;
};

// A collider a box query found, with the world bounds it was found by.
struct BoxOverlap {
    Collider* collider = nullptr;
    Aabb bounds;
};

class PhysicsWorld : public WorldSystem {
  public:
    // ---- tuning ---------------------------------------------------------------------------
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity) { gravity_ = gravity; }
    float contactSkin() const { return contactSkin_; }
    void setContactSkin(float skin) { contactSkin_ = skin > 0 ? skin : contactSkin_; }
    LayerMatrix& layerMatrix() { return layers_; }
    const LayerMatrix& layerMatrix() const { return layers_; }

    // ---- queries (at the current transforms) -----------------------------------------------
    // The closest solid collider the ray enters; colliders containing `origin` and triggers are
    // skipped. A zero direction hits nothing.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = kAllLayers) const;
    // Every active collider touching the sphere, triggers included, in registration order. The
    // pointers are good until colliders are destroyed; keep Handle<Collider> across frames.
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius,
                                         std::uint32_t layerMask = kAllLayers) const;
    // Every active collider whose bounds touch `box`, triggers included, in registration order,
    // into `found` (cleared first: a caller asking every frame keeps one list and allocates
    // nothing once it has grown).
    void overlapBox(const Aabb& box, std::vector<BoxOverlap>& found,
                    std::uint32_t layerMask = kAllLayers) const;

    // ---- frame loop -----------------------------------------------------------------------
    void physicsStep(World& world) override;

    // ---- membership (colliders and bodies register themselves while active) -----------------
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // The collider's shape fields changed: work its shape out again when next needed.
    void forgetShape(const Collider& collider);
    void addBody(Body& body);
    void removeBody(Body& body);

  private:
    // A registered collider with what every step and query reads of it, kept side by side so a
    // pass over hundreds of colliders touches as little scattered memory as it can. The shape is
    // worked out again only when the transform tree's version for it changes.
    struct Member {
        // What a query reads of every collider comes first, on the same cache line.
        mutable WorldShape shape;
        bool trigger;
        const GameObject* object;
        Collider* collider;
        const Transform* placement;
        mutable std::uint64_t shapeVersion;
        Body* body;  // the body it moves with, as on the collider
        int layer;   // its object's layer at the start of the step (without a body only)
        // Bounds at the end of the last step, for telling which axis a new contact came from.
        std::optional<Aabb> lastStepBounds;
    };
    // What a ray is first tested against, for every solid collider in registration order: kept
    // in an array of its own, a ray's pass over hundreds of colliders reads a few cache lines.
    struct RayTarget {
        Aabb bounds;
        std::uint32_t member;  // index in colliders_
    };
    enum class Phase { starting, touching, ending };
    struct ContactPair {
        Collider* own;    // the body's collider
        Collider* other;  // a collider without a body
        Vec3 point;
        Vec3 normal;  // from other towards own, along the axis the pair met on
        Phase phase;
        bool seen;
        int axis() const { return normal.x != 0 ? 0 : normal.y != 0 ? 1 : 2; }
    };
    struct TriggerPair {
        Collider* own;
        Collider* other;
        bool pending;  // entry not delivered yet
        bool seen;
    };
    // What the current step works on.
    struct StepState {
        std::vector<Collider*> bodyColliders;
    };

    // ---- the step, in order ---------------------------------------------------------------
    void sortColliders();
    void integrateBodies(float dt);
    void findContacts();
    void pushOutOfSolids();
    void placeContactPoints();
    void findTriggerOverlaps();
    void rememberBounds();
    void deliverEvents();

    // ---- helpers --------------------------------------------------------------------------
    static const WorldShape& shapeOf(const Member& member);
    // Brings every cached shape and the ray targets up to date; a pass over the colliders only
    // when some transform changed since the last one (or a collider came, went or changed its
    // shape).
    void refreshShapes() const;
    Member* memberOf(const Collider& collider);
    const Member* memberOf(const Collider& collider) const;
    static void bind(Member& member, Body* body);
    ContactPair* findContact(const Collider& own, const Collider& other);
    TriggerPair* findTrigger(const Collider& own, const Collider& other);
    Vec3 meetingNormal(const Collider& own, const Collider& other) const;
    void endContactsOf(const Collider& collider);
    void rebindBodies();
    Body* bodyFor(const Collider& collider) const;
    static void deliverContact(const ContactPair& pair, bool start);
    static void deliverContactSide(Collider& receiver, Collider& other, Vec3 point, Vec3 normal,
                                   bool start);

    // Tuning.
    Vec3 gravity_{0, -9.81f, 0};
    float contactSkin_ = 0.01f;
    LayerMatrix layers_;

    std::vector<Member> colliders_;  // registration order
    std::vector<Body*> bodies_;
    std::vector<ContactPair> contacts_;
    std::vector<TriggerPair> triggers_;
    StepState step_;
    // A version no transform has: the shape must be worked out.
    static constexpr std::uint64_t kNoShape = ~std::uint64_t{0};
    // The latest transform version at which every cached shape was known to be current, and
    // the ray targets made from them; kNoShape when they must be worked out again.
    mutable std::uint64_t shapesCurrentAt_ = kNoShape;
    mutable std::vector<RayTarget> rayTargets_;
};

}  // namespace tl
