#pragma once
// The two contexts a field sees: reading from a content file (object references and checks
// that need the whole file built wait until it is) and copying a template (with references
// inside the copied tree redirected to the copies). Field paths and the file name for errors
// come with each ContentNode.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/content_node.h"

namespace tl {

class World;
class GameObject;
class Component;

class FieldReader {
  public:
    // `staging` is the object a scene is built under before it takes its place, if any.
    FieldReader(World& world, std::string file, const GameObject* staging = nullptr)
        : world_(world), file_(std::move(file)), staging_(staging) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }
    // The object whose components are being read; nullptr outside a scene file.
    GameObject* object() const { return object_; }
    void setObject(GameObject* object) { object_ = object; }
    // The path of an object of the file as the scene will have it, for errors.
    std::string pathOf(const GameObject& object) const;

    // Resolves the object path in `field` when the file is complete and hands the object to
    // `assign`; a path that names no object is an error naming the field. Paths are absolute
    // ("Root/a/b"), or "@file.json" for the root of a template.
    void deferReference(const ContentNode& field, std::function<void(GameObject&)> assign);
    // Runs `check` on `field` once the whole load is built (an operation that a bound object
    // must offer; included files and the entries that include them add components too).
    using Check = std::function<void(const ContentNode& field, const FieldReader& reader)>;
    void afterLoad(const ContentNode& field, Check check);
    // The file's nodes must still be alive.
    void resolveReferences(const std::vector<GameObject*>& fileRoots);
    // Takes on the checks of an included file's reader, to run with its own.
    void adoptChecks(FieldReader& included);
    void runChecks();

  private:
    struct Pending {
        ContentNode field;
        std::function<void(GameObject&)> assign;
    };
    struct PendingCheck {
        ContentNode field;
        Check check;
    };
    World& world_;
    std::string file_;
    const GameObject* staging_;
    GameObject* object_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<PendingCheck> checks_;
};

class CopyContext {
  public:
    void map(const GameObject& source, GameObject& copy) { objects_[&source] = &copy; }
    void map(const Component& source, Component& copy) { components_[&source] = &copy; }
    // The copy of `source` when it is inside the copied tree, `source` itself otherwise.
    GameObject* redirect(GameObject* source) const;
    Component* redirect(Component* source) const;

  private:
    std::map<const GameObject*, GameObject*> objects_;
    std::map<const Component*, Component*> components_;
};

}  // namespace tl
