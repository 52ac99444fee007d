/*
 * Turns a content document into scene objects under a staging parent, which must not be null.
 * build first counts what the document and its includes would produce and rejects too many, then
 * registers layers, builds the entries depth first, and finally resolves references and runs
 * checks. buildObject either creates an object or takes it from an included file, and applyEntry
 * then lays the entry's own settings, components and children over it. Included documents and
 * their object counts are cached by path in the builder, so counting and building share one parse
 * of a file.
 */
#include "platform/scene/scene_builder.h"

#include "platform/content/content_file.h"
#include "platform/content/content_limits.h"
#include "platform/scene/field_context.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

const std::initializer_list<std::string_view> kObjectKeys = {"name",       "active",   "layer",
                                                             "position",   "rotation", "scale",
                                                             "components", "children", "include"};

}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string relativePath)
    : world_(world), file_(std::move(relativePath)) {}

std::vector<GameObject*> SceneBuilder::build(GameObject* stagingParent) {
    return build(readContentFile(world_.contentDirectory(), file_), stagingParent);
}

std::vector<GameObject*> SceneBuilder::build(const ContentDocument& document,
                                             GameObject* stagingParent) {
    const ContentNode root = document.root();
    staging_ = stagingParent;
    FieldReader reader(world_, document.file(), staging_);
    root.allowFields({"objects", "layers"});
    const std::vector<ContentNode> entries = root["objects"].items();
    // Counted before anything is built: files that include each other many times over would
    // otherwise grow without bound before the count ran out.
    std::size_t objects = 0;
    for (const ContentNode& entry : entries)
        objects += countObjects(entry, 0);
    if (objects > content_limits::kObjects) {
        root["objects"].fail("expected at most " + std::to_string(content_limits::kObjects) +
                             " objects in one load, included files counted");
    }
    // The document's own layer list goes first, so its new names get indexes in listed order
    // before an object's layer field can add others.
    addLayers(root);
    std::vector<GameObject*> roots;
    for (const ContentNode& entry : entries)
        roots.push_back(&buildObject(entry, *stagingParent, reader, {}));
    // Waits until the whole tree exists, since a reference may name an object that is built later
    // than the one holding it.
    reader.resolveReferences(roots);
    reader.runChecks();
    return roots;
}

void SceneBuilder::addLayers(const ContentNode& document) {
    for (const ContentNode& layer : document["layers"].optionalItems()) {
        if (!world_.layers().add(layer.name()))
            layer.fail("expected no more layers than the layer table holds");
    }
}

std::size_t SceneBuilder::countObjects(const ContentNode& entry, int includeDepth) {
    std::size_t objects = 1;
    // The included root takes the place of an include entry, so the entry is not counted on top of
    // it: a file of 4 objects included by an entry with 2 plain children makes 6.
    if (entry.has("include")) {
        const ContentNode include = entry["include"];
        const std::string path = include.name();
        // A stored count skips the depth check, which buildIncluded makes again for each include
        // it builds.
        if (const auto known = objectsOfFile_.find(path); known != objectsOfFile_.end()) {
            objects = known->second;
        } else {
            // The count is stored only after the recursion returns, so a file that includes itself
            // finds no stored count and runs into the depth limit here.
            checkIncludeDepth(include, includeDepth);
            objects = countObjects(includedRoot(path), includeDepth + 1);
            objectsOfFile_.emplace(path, objects);
        }
    }
    for (const ContentNode& child : entry["children"].optionalItems()) {
        // Held just past the limit: files that include each other ten times over would
        // overflow any count.
        objects =
            std::min(objects + countObjects(child, includeDepth), content_limits::kObjects + 1);
    }
    return objects;
}

void SceneBuilder::checkIncludeDepth(const ContentNode& include, int includeDepth) {
    if (includeDepth >= content_limits::kIncludeDepth) {
        include.fail("expected included files nested at most " +
                     std::to_string(content_limits::kIncludeDepth) +
                     " deep (does a file include itself?)");
    }
}

ContentNode SceneBuilder::includedRoot(const std::string& path) {
    auto found = includedFiles_.find(path);
    if (found == includedFiles_.end())
        found =
            includedFiles_.emplace(path, readContentFile(world_.contentDirectory(), path)).first;
    const ContentNode root = found->second.root();
    root.allowFields({"objects", "layers"});
    return root["objects"].items(1, 1).front();
}

GameObject& SceneBuilder::buildObject(const ContentNode& entry, GameObject& parent,
                                      FieldReader& reader, Level level) {
    entry.allowFields(kObjectKeys);
    if (level.objectDepth >= content_limits::kObjectDepth) {
        entry.fail("expected objects nested at most " +
                   std::to_string(content_limits::kObjectDepth) + " deep, included files counted");
    }
    // With an include, the object arrives already filled in from the other file, and applyEntry
    // then runs on it again with this entry, overriding the values it names and adding its
    // components and children.
    GameObject& object = entry.has("include")
                             ? buildIncluded(entry["include"], parent, reader, level)
                             : world_.createObject(entry["name"].name(), &parent);
    applyEntry(entry, object, reader, level);
    return object;
}

GameObject& SceneBuilder::buildIncluded(const ContentNode& include, GameObject& parent,
                                        FieldReader& reader, Level level) {
    checkIncludeDepth(include, level.includeDepth);
    const std::string path = include.name();
    const ContentNode root = includedRoot(path);
    // includedRoot has just stored this file, so the lookup succeeds. Known layers keep their
    // index, so including a file again adds no new ones.
    addLayers(includedFiles_.at(path).root());
    // The included file's own references are written relative to its own root.
    FieldReader included(world_, path, staging_);
    // The included root takes the entry's place in the tree, so only the include depth rises;
    // object depth grows in applyEntry, by one per level of children.
    GameObject& object =
        buildObject(root, parent, included, {level.objectDepth, level.includeDepth + 1});
    included.resolveReferences({&object});
    // The checks are not run here but passed outward, level by level, to the reader in build,
    // which runs them once everything exists.
    reader.adoptChecks(included);
    return object;
}

void SceneBuilder::applyEntry(const ContentNode& entry, GameObject& object, FieldReader& reader,
                              Level level) {
    // Absent keys leave the object as it is, which keeps the values an included file has set.
    if (const ContentNode name = entry["name"]; name.present())
        object.setName(name.name());
    if (const ContentNode active = entry["active"]; active.present())
        object.setActive(active.flag());
    if (const ContentNode layer = entry["layer"]; layer.present()) {
        const auto index = world_.layers().add(layer.name());
        if (!index)
            layer.fail("expected no more layers than the layer table holds");
        object.setLayer(*index);
    }
    if (const ContentNode position = entry["position"]; position.present())
        object.transform().setLocalPosition(readVec3(position, positionRange()));
    if (const ContentNode rotation = entry["rotation"]; rotation.present())
        object.transform().setLocalRotation(Quat::euler(readVec3(rotation, degreesRange())));
    if (const ContentNode scale = entry["scale"]; scale.present())
        object.transform().setLocalScale(readVec3(scale, scaleRange()));
    addComponents(entry["components"], object, reader);
    for (const ContentNode& child : entry["children"].optionalItems())
        buildObject(child, object, reader, {level.objectDepth + 1, level.includeDepth});
}

void SceneBuilder::addComponents(const ContentNode& list, GameObject& object, FieldReader& reader) {
    const std::vector<ContentNode> entries = list.optionalItems();
    // The types are looked up before the first component is added, so an unknown name is reported
    // first and the loop below can see repeats.
    std::vector<const ComponentType*> types;
    for (const ContentNode& entry : entries) {
        const ContentNode type = entry["type"];
        const ComponentType* found = ComponentRegistry::instance().find(type.name());
        if (!found)
            type.expected("the name of a component type");
        types.push_back(found);
    }
    reader.setObject(&object);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ComponentType& type = *types[i];
        // Repeated types get their position in the label: two Foo entries at 0 and 2 give
        // "[0].Foo" and "[2].Foo", while a single one gives ".Foo".
        const bool twice = std::count(types.begin(), types.end(), &type) > 1;
        const ContentNode fields =
            entries[i].under(list, (twice ? "[" + std::to_string(i) + "]." : ".") + type.name());
        Component& component = object.addComponent(type);
        if (const ContentNode enabled = fields["enabled"]; enabled.present())
            component.setEnabled(enabled.flag());
        type.fields().read(type.owner(component), fields, reader, {"type", "enabled"});
    }
    reader.setObject(nullptr);
}

}  // namespace tl
