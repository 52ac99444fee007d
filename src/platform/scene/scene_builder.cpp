#include "platform/scene/scene_builder.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/field_context.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

constexpr int kMaxIncludeDepth = 16;

const std::vector<std::string_view> kObjectKeys = {"name",       "active",   "layer",
                                                   "position",   "rotation", "scale",
                                                   "components", "children", "include"};

}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string relativePath)
    : world_(world), file_(std::move(relativePath)) {}

nlohmann::json SceneBuilder::readFile(const World& world, const std::string& relativePath) {
    if (relativePath.find("..") != std::string::npos ||
        (!relativePath.empty() && relativePath[0] == '/')) {
        throw ContentError(relativePath, "", "content paths stay inside the content folder");
    }
    std::ifstream in(world.contentDirectory() / relativePath);
    if (!in)
        throw ContentError(relativePath, "", "cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(relativePath, "", std::string("is not valid JSON: ") + e.what());
    }
}

std::vector<GameObject*> SceneBuilder::build(GameObject* stagingParent) {
    const nlohmann::json document = readFile(world_, file_);
    FieldReader reader(world_, file_);
    if (!document.is_object())
        reader.fail("expected an object with \"objects\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "objects" && key != "layers") {
            FieldReader::Scope scope(reader, key);
            reader.fail("unknown field");
        }
    }
    if (document.contains("layers")) {
        FieldReader::Scope scope(reader, "layers");
        std::vector<std::string> names;
        FieldTraits<std::vector<std::string>>::read(document["layers"], names, reader);
        for (const std::string& n : names) {
            if (!world_.layers().add(n))
                reader.fail("too many layers");
        }
    }
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        FieldReader::Scope scope(reader, "objects");
        reader.fail("expected a list of objects");
    }
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < objects->size(); ++i) {
        roots.push_back(&buildObject((*objects)[i], *stagingParent, reader,
                                     "objects[" + std::to_string(i) + "]", 0));
    }
    reader.resolveReferences(roots);
    return roots;
}

GameObject& SceneBuilder::buildObject(const nlohmann::json& entry, GameObject& parent,
                                      FieldReader& reader, const std::string& where, int depth) {
    FieldReader::Scope scope(reader, where);
    if (!entry.is_object())
        reader.fail("expected an object");
    for (const auto& [key, value] : entry.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            FieldReader::Scope inner(reader, key);
            reader.fail("unknown field");
        }
    }
    if (const auto include = entry.find("include"); include != entry.end()) {
        FieldReader::Scope inner(reader, "include");
        if (!include->is_string())
            reader.fail("expected a content path");
        if (depth >= kMaxIncludeDepth)
            reader.fail("includes nest too deep (a cycle?)");
        const std::string included = include->get<std::string>();
        const nlohmann::json other = readFile(world_, included);
        const auto objects = other.find("objects");
        if (!other.is_object() || objects == other.end() || !objects->is_array() ||
            objects->size() != 1) {
            throw ContentError(included, "objects",
                               "an included file holds exactly one root object");
        }
        // The included file's own references are written relative to its own root.
        SceneBuilder nested(world_, included);
        FieldReader nestedReader(world_, included);
        GameObject& object =
            nested.buildObject(objects->front(), parent, nestedReader, "objects[0]", depth + 1);
        nestedReader.resolveReferences({&object});
        applyEntry(entry, object, reader, depth);
        return object;
    }
    if (!entry.contains("name") || !entry["name"].is_string()) {
        FieldReader::Scope inner(reader, "name");
        reader.fail("every object needs a name");
    }
    GameObject& object = world_.createObject(entry["name"].get<std::string>(), &parent);
    applyEntry(entry, object, reader, depth);
    return object;
}

void SceneBuilder::applyEntry(const nlohmann::json& entry, GameObject& object, FieldReader& reader,
                              int depth) {
    auto with = [&](const char* key, auto&& apply) {
        if (const auto it = entry.find(key); it != entry.end()) {
            FieldReader::Scope inner(reader, key);
            apply(*it);
        }
    };
    with("name", [&](const nlohmann::json& v) {
        std::string name;
        FieldTraits<std::string>::read(v, name, reader);
        object.setName(std::move(name));
    });
    with("active", [&](const nlohmann::json& v) {
        bool active = true;
        FieldTraits<bool>::read(v, active, reader);
        object.setActive(active);
    });
    with("layer", [&](const nlohmann::json& v) {
        std::string name;
        FieldTraits<std::string>::read(v, name, reader);
        const auto index = world_.layers().add(name);
        if (!index)
            reader.fail("too many layers");
        object.setLayer(*index);
    });
    with("position", [&](const nlohmann::json& v) {
        Vec3 p;
        FieldTraits<Vec3>::read(v, p, reader);
        object.transform().setLocalPosition(p);
    });
    with("rotation", [&](const nlohmann::json& v) {
        Quat r;
        FieldTraits<Quat>::read(v, r, reader);
        object.transform().setLocalRotation(r);
    });
    with("scale", [&](const nlohmann::json& v) {
        Vec3 s;
        FieldTraits<Vec3>::read(v, s, reader);
        object.transform().setLocalScale(s);
    });
    with("components", [&](const nlohmann::json& list) {
        if (!list.is_array())
            reader.fail("expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& c = list[i];
            FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                reader.fail("every component needs a \"type\"");
            }
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::instance().find(typeName);
            if (!type)
                reader.fail("unknown component type \"" + typeName + "\"");
            Component& component = object.addComponent(*type);
            FieldReader::Scope named(reader, typeName);
            if (const auto enabled = c.find("enabled"); enabled != c.end()) {
                bool on = true;
                FieldTraits<bool>::read(*enabled, on, reader);
                component.setEnabled(on);
            }
            type->fields().read(type->owner(component), c, reader, {"type", "enabled"});
        }
    });
    with("children", [&](const nlohmann::json& list) {
        if (!list.is_array())
            reader.fail("expected a list of objects");
        for (size_t i = 0; i < list.size(); ++i) {
            buildObject(list[i], object, reader, "[" + std::to_string(i) + "]", depth);
        }
    });
}

}  // namespace tl
