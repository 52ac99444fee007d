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
// "@file.json" for a template. Every fault is a ContentError naming the file and the field.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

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

    // Reads and parses a content file; faults name the file.
    static nlohmann::json readFile(const World& world, const std::string& relativePath);

  private:
    GameObject& buildObject(const nlohmann::json& entry, GameObject& parent, FieldReader& reader,
                            const std::string& where, int depth);
    void applyEntry(const nlohmann::json& entry, GameObject& object, FieldReader& reader,
                    int depth);

    World& world_;
    std::string file_;
};

}  // namespace tl
