/*
 * Implements the tree of scene objects: naming, moving and searching them, and adding and calling
 * their components. A parent owns its children through unique pointers and a child keeps a plain
 * pointer back, so attachChild and detachChild change both sides together; roots are handed to and
 * from the world instead. Activation changes and the adding and removal of components are passed
 * on to the world, and the component list carries a stamp that is renewed when the list changes.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace tl {

namespace {
// Both counters are incremented before use, so the first object gets 1, not 0.
int nextInstanceId = 0;
std::uint64_t lastComponentsStamp = 0;
}  // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(world),
      name_(std::move(name)),
      instanceId_(++nextInstanceId),
      componentsStamp_(++lastComponentsStamp) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    return pathBelow(nullptr);
}

std::string GameObject::pathBelow(const GameObject* ancestor) const {
    // The recursion stops at the root or just under the ancestor: for Root/a/b, the path below
    // Root is "a/b" and the path below nullptr is the whole one.
    return parent_ && parent_ != ancestor ? parent_->pathBelow(ancestor) + "/" + name_ : name_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed())
        return;
    activeSelf_ = active;
    world_.activationChanged(*this);
}

int GameObject::siblingIndex() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // The index applies after the object has left the list: in [a, b, c], moving a to 1 gives [b,
    // a, c]. Negative values go to the front and large ones to the end.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || destroyed())
        return;
    // Ownership runs from parent to child, so moving an object under itself or its own descendant
    // would make a cycle cut off from the world.
    if (parent && (parent == this || parent->isDescendantOf(*this)))
        return;
    // Read before the move, while the old parent still determines these values.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    // Between leaving the old owner and joining the new one, self alone keeps the object alive.
    std::unique_ptr<GameObject> self =
        parent_ ? parent_->detachChild(*this) : world_.takeRoot(*this);
    if (parent) {
        parent->attachChild(std::move(self));
    } else {
        world_.addRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; where a parent axis is
        // practically zero, the world value is kept to avoid dividing by it.
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto safeDivide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform_.setLocalScale({safeDivide(worldScale.x, parentScale.x),
                                  safeDivide(worldScale.y, parentScale.y),
                                  safeDivide(worldScale.z, parentScale.z)});
    }
    transform_.dirty_ = false;
    transform_.markDirty(Transform::Change::turn);
    world_.activationChanged(*this);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->destroyed())
            return child.get();
    }
    return nullptr;
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->destroyed())
            continue;
        if (child->name_ == name)
            return child.get();
        if (GameObject* found = child->findDescendant(name))
            return found;
    }
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = part.empty() ? current : current->findChild(part);
        // An empty part stays on the current object, so "a//b" and "/a/b" both equal "a/b", and an
        // empty path returns this object.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

Component& GameObject::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create();
    component->object_ = this;
    component->type_ = &type;
    Component& ref = *component;
    components_.push_back(std::move(component));
    componentsChanged();
    world_.componentAdded(ref);
    return ref;
}

void GameObject::removeComponent(Component& component) {
    world_.destroy(component);
}

bool GameObject::callOperation(std::string_view operation, std::string_view argument) {
    bool any = false;
    // Index loop: an operation may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference is to the component, not to its slot in the list, so it survives the list
        // growing during the call.
        Component& c = *components_[i];
        if (!c.destroyed() && c.call(operation, argument))
            any = true;
    }
    return any;
}

bool GameObject::offersOperation(std::string_view operation) const {
    return std::any_of(components_.begin(), components_.end(), [&](const auto& c) {
        return !c->destroyed() && c->type().operation(operation) != nullptr;
    });
}

void GameObject::componentsChanged() {
    componentsStamp_ = ++lastComponentsStamp;
}

void GameObject::attachChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    child->transform_.dirty_ = false;
    child->transform_.markDirty(Transform::Change::turn);
    if (index < 0 || static_cast<size_t>(index) >= children_.size()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&child](const auto& c) { return c.get() == &child; });
    // The caller must pass a direct child; setParent does so by calling this on the object's own
    // parent.
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

}  // namespace tl
