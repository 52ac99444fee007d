#pragma once
// The two contexts a field sees: reading from a content file (with the file and field named in
// every error, and object references resolved once the whole file is built) and copying a
// template (with references inside the copied tree redirected to the copies).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/content_error.h"

namespace tl {

class World;
class GameObject;
class Component;

class FieldReader {
  public:
    FieldReader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }

    // The field path named in errors ("MainGame/ui/button: Button.operation").
    const std::string& where() const { return where_; }
    // Enters a nested field for the lifetime of the returned guard.
    class Scope {
      public:
        Scope(FieldReader& reader, const std::string& part);
        ~Scope() { reader_.where_.resize(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        FieldReader& reader_;
        size_t previous_;
    };

    [[noreturn]] void fail(const std::string& problem) const {
        throw ContentError(file_, where_, problem);
    }

    // Resolves `path` when the file is complete and hands the object to `assign`; a path that
    // names no object is an error. Paths are absolute ("Root/a/b"), or "@file.json" for the
    // root of a template.
    void deferReference(std::string path, std::function<void(GameObject&)> assign);
    void resolveReferences(const std::vector<GameObject*>& fileRoots);

  private:
    struct Pending {
        std::string path;
        std::string where;
        std::function<void(GameObject&)> assign;
    };
    World& world_;
    std::string file_;
    std::string where_;
    std::vector<Pending> pending_;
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
