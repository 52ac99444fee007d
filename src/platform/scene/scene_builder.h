#pragma once
// Builds scene objects from a content file:
//
//   { "layers": ["MCG-Hero"],
//     "objects": [ { "name": "Root", "active": true, "layer": "Default",
//                    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1,
//                    "components": [ { "type": "Spinner", "enabled": true, "speed": 90 } ],
//                    "children": [ { "include": "ui/panel.json", "name": "Panel" } ] } ] }
//
// "include" builds the single root of another file in place; the including entry's own keys then
// override its name, activation, layer and placement and add components and children. Object
// references in fields are paths ("Root/a/b") resolved once the whole file is built, or
// "@file.json" for a template. Every fault is a ContentError naming the file and the field
// ("objects[2].components.Text.size"; a component is named by its type, and by its place as
// well when its object has two of that type). One build makes at most content_limits::kObjects
// objects nested at most kObjectDepth deep, includes counted, so no file (or files that
// include each other) can exhaust the stack or the memory.

#include <map>
#include <string>
#include <vector>

#include "platform/content/content_document.h"

namespace tl {

class World;
class GameObject;
class FieldReader;

class SceneBuilder {
  public:
    SceneBuilder(World& world, std::string relativePath);
    // Builds the file's roots under `stagingParent` (an inactive object, so no hook runs yet)
    // and returns them with every reference resolved.
    std::vector<GameObject*> build(GameObject* stagingParent);
    // The same from the file's document, already read; included files come from the world's
    // content folder.
    std::vector<GameObject*> build(const ContentDocument& document, GameObject* stagingParent);

  private:
    struct Level {
        int objectDepth = 0;
        int includeDepth = 0;
    };
    GameObject& buildObject(const ContentNode& entry, GameObject& parent, FieldReader& reader,
                            Level level);
    GameObject& buildIncluded(const ContentNode& include, GameObject& parent, FieldReader& reader,
                              Level level);
    void applyEntry(const ContentNode& entry, GameObject& object, FieldReader& reader, Level level);
    void addComponents(const ContentNode& list, GameObject& object, FieldReader& reader);
    void addLayers(const ContentNode& document);
    // The objects `entry` builds, included files counted (each file counted once).
    std::size_t countObjects(const ContentNode& entry, int includeDepth);
    void checkIncludeDepth(const ContentNode& include, int includeDepth);
    // The one root entry of an included file, read once per build.
    ContentNode includedRoot(const std::string& path);

    World& world_;
    std::string file_;
    const GameObject* staging_ = nullptr;
    std::map<std::string, ContentDocument, std::less<>> includedFiles_;  // each read once
    std::map<std::string, std::size_t, std::less<>> objectsOfFile_;
};

}  // namespace tl
