#pragma once
// A scene object: a name, an active flag, a layer, a transform, ordered children (owned) and
// components (owned). Objects are created, copied and destroyed through their World.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"

namespace tl {

class World;

class GameObject {
  public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // ---- identity -------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    World& world() const { return world_; }
    const LifeToken& lifeToken() const { return life_; }
    bool destroyed() const { return !life_.alive(); }
    // "Root/child/grandchild"
    std::string path() const;
    // The path below `ancestor` (the whole path when it is not one).
    std::string pathBelow(const GameObject* ancestor) const;
    // A number no other object of the process has had, never 0.
    int instanceId() const { return instanceId_; }

    // ---- placement and activation ---------------------------------------------------------
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // ---- hierarchy ------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves this object under `parent` (nullptr: a root of the world), keeping its world
    // placement when `keepWorldPlacement` is set, its local placement otherwise.
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    // A direct child by name, then depth first through the whole subtree; inactive ones too.
    GameObject* findChild(std::string_view name) const;
    GameObject* findDescendant(std::string_view name) const;
    // A path of child names relative to this object: "a/b/c".
    GameObject* findPath(std::string_view path) const;
    bool isDescendantOf(const GameObject& ancestor) const;

    // ---- components -----------------------------------------------------------------------
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(ComponentRegistry::instance().add<T>()));
    }
    Component& addComponent(const ComponentType& type);
    // Destroys one component (its onDisable and onDestroy run now).
    void removeComponent(Component& component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed, to a number no list of components of
    // the process has had: what is worked out from the list holds while this is the same.
    std::uint64_t componentsStamp() const { return componentsStamp_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed())
                continue;
            if (T* found = componentCast<T>(*c))
                return found;
        }
        return nullptr;
    }
    // Self first, then depth first through the children.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* own = getComponent<T>())
            return own;
        for (const auto& child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->getComponent<T>())
                return found;
        }
        return nullptr;
    }

    // Calls `operation` on every component of this object whose type has it (animation events
    // and button bindings work this way); false when none had it.
    bool callOperation(std::string_view operation, std::string_view argument = {});
    // Whether a component of this object offers `operation` (what content checks its bindings
    // and events against when it loads).
    bool offersOperation(std::string_view operation) const;

  private:
    friend class World;
    friend class Transform;
    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_) {
            if (c->destroyed())
                continue;
            if (T* match = componentCast<T>(*c))
                found.push_back(match);
        }
        for (const auto& child : children_)
            child->collect<T>(found, includeInactive);
    }
    void attachChild(std::unique_ptr<GameObject> child, int index = -1);
    void componentsChanged();
    std::unique_ptr<GameObject> detachChild(GameObject& child);

    World& world_;
    std::string name_;
    int instanceId_;
    LifeToken life_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsStamp_;
};

}  // namespace tl
