/*
 * Turns a template file into a ModelNode tree and looks nodes up in it. Reading recurses: an entry
 * with an include first becomes a full copy of the included file's root, then the entry's own
 * fields are laid over it, and children are read the same way. Each file gets its own TreeReader,
 * whose scopes track the field being read so that a fault names its place. The finished tree holds
 * its nodes by value.
 */
#include "model_tree.h"

#include <nlohmann/json.hpp>

#include "platform/scene/field_context.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/scene_builder.h"

namespace tl {
namespace {

// Counts includes along one path, not levels of children. The root starts at 0, so 16 nested
// includes pass and the 17th fails, which also ends a file that includes itself.
constexpr int kMaxIncludeDepth = 16;

// The result points into `document`, so it must not be used after the document is gone.
const nlohmann::json& singleRoot(const nlohmann::json& document, const std::string& file) {
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array() || objects->size() != 1)
        throw ContentError(file, "objects", "a template holds exactly one root object");
    return objects->front();
}

class TreeReader {
  public:
    TreeReader(World& world, std::string file) : world_(world), reader_(world, std::move(file)) {}

    ModelNode node(const nlohmann::json& entry, const std::string& where, int depth) {
        FieldReader::Scope scope(reader_, where);
        if (!entry.is_object())
            reader_.fail("expected an object");
        ModelNode out;
        if (const auto include = entry.find("include"); include != entry.end()) {
            FieldReader::Scope inner(reader_, "include");
            if (!include->is_string())
                reader_.fail("expected a content path");
            if (depth >= kMaxIncludeDepth)
                reader_.fail("includes nest too deep (a cycle?)");
            const std::string file = include->get<std::string>();
            // A reader of its own makes faults inside the included file carry that file's name and
            // start again at its "objects[0]".
            TreeReader nested(world_, file);
            out = nested.node(singleRoot(SceneBuilder::readFile(world_, file), file), "objects[0]",
                              depth + 1);
        } else if (!entry.contains("name")) {
            FieldReader::Scope inner(reader_, "name");
            reader_.fail("every object needs a name");
        }
        // Runs after the include has filled `out`, so the entry's values win; the other way round
        // the included root would overwrite them.
        apply(entry, out, depth);
        return out;
    }

  private:
    // An absent key leaves `target` alone, which keeps the included value or the ModelNode
    // default.
    template <class T>
    void read(const nlohmann::json& entry, const char* key, T& target) {
        if (const auto it = entry.find(key); it != entry.end()) {
            FieldReader::Scope inner(reader_, key);
            FieldTraits<T>::read(*it, target, reader_);
        }
    }

    // Scalar fields replace what an include brought, while children are added after the included
    // ones.
    void apply(const nlohmann::json& entry, ModelNode& out, int depth) {
        read(entry, "name", out.name);
        read(entry, "active", out.active);
        read(entry, "position", out.position);
        read(entry, "rotation", out.rotation);
        read(entry, "scale", out.scale);
        if (const auto list = entry.find("components"); list != entry.end()) {
            if (!list->is_array()) {
                FieldReader::Scope inner(reader_, "components");
                reader_.fail("expected a list of components");
            }
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& c = (*list)[i];
                if (c.is_object() && c.value("type", "") == "MeshRenderer") {
                    FieldReader::Scope item(reader_, "components[" + std::to_string(i) + "]");
                    read(c, "model", out.model);
                    read(c, "color", out.tint);
                    // Tests the merged node, not this component: an entry that only recolours an
                    // included model may leave "model" out. With several MeshRenderers the last
                    // model given wins.
                    if (out.model.empty()) {
                        FieldReader::Scope field(reader_, "model");
                        reader_.fail("a MeshRenderer names its model");
                    }
                }
            }
        }
        if (const auto list = entry.find("children"); list != entry.end()) {
            FieldReader::Scope inner(reader_, "children");
            if (!list->is_array())
                reader_.fail("expected a list of objects");
            // `depth` is passed on unchanged, since a child is no further include.
            for (std::size_t i = 0; i < list->size(); ++i)
                out.children.push_back(node((*list)[i], "[" + std::to_string(i) + "]", depth));
        }
    }

    World& world_;
    FieldReader reader_;
};

void collectPaths(const ModelNode& node, const std::string& prefix, std::vector<std::string>& out) {
    for (const ModelNode& child : node.children) {
        // Siblings sharing a name yield the same path twice, and find() reaches only the first of
        // them.
        const std::string path = prefix.empty() ? child.name : prefix + "/" + child.name;
        out.push_back(path);
        collectPaths(child, path, out);
    }
}

}  // namespace

// "Hips/Spine" splits into head "Hips" and rest "Spine", which the child resolves in turn. The
// pointer aims into a `children` vector, so adding children to that vector can invalidate it.
ModelNode* ModelNode::find(const std::string& path) {
    if (path.empty())
        return this;
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (ModelNode& child : children) {
        // The first child of that name decides: if the rest of the path is missing below it, a
        // later sibling of the same name isn't tried.
        if (child.name == head)
            return slash == std::string::npos ? &child : child.find(path.substr(slash + 1));
    }
    return nullptr;
}

ModelNode* ModelNode::findDescendant(const std::string& wanted) {
    for (ModelNode& child : children) {
        if (child.name == wanted)
            return &child;
        // A match deep under an earlier child comes before a later child that has the name itself.
        if (ModelNode* found = child.findDescendant(wanted))
            return found;
    }
    return nullptr;
}

ModelNode readModelTree(World& world, const std::string& path) {
    TreeReader reader(world, path);
    return reader.node(singleRoot(SceneBuilder::readFile(world, path), path), "objects[0]", 0);
}

std::vector<std::string> nodePaths(const ModelNode& root) {
    std::vector<std::string> out;
    collectPaths(root, "", out);
    return out;
}

}  // namespace tl
