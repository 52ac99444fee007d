/*
 * Holds back work that needs a finished object tree: reading a file queues object references and
 * checks, resolveReferences later turns each path into an object, and runChecks runs the checks.
 * An included file's checks can move to the including reader, but its references stay with its
 * own. When a template is copied, redirect swaps a pointer into the source tree for its copy.
 */
#include "platform/scene/field_context.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {

std::string FieldReader::pathOf(const GameObject& object) const {
    return object.pathBelow(staging_);
}

void FieldReader::deferReference(const ContentNode& field,
                                 std::function<void(GameObject&)> assign) {
    if (!field.isText() || field.text().empty())
        field.expected("an object path");
    pending_.push_back({field, std::move(assign)});
}

void FieldReader::afterLoad(const ContentNode& field, Check check) {
    checks_.push_back({field, std::move(check)});
}

void FieldReader::adoptChecks(FieldReader& included) {
    for (PendingCheck& check : included.checks_)
        checks_.push_back(std::move(check));
    included.checks_.clear();
}

// An adopted check is handed this reader, not the one it was queued on.
void FieldReader::runChecks() {
    for (const PendingCheck& pending : checks_)
        pending.check(pending.field, *this);
    checks_.clear();
}

void FieldReader::resolveReferences(const std::vector<GameObject*>& fileRoots) {
    // Assigning may read nested lists, never add references; still, loop by index.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Refers into pending_, so nothing may be added to that list while assign runs.
        const Pending& p = pending_[i];
        const std::string path = p.field.text();
        GameObject* target = nullptr;
        if (path.front() == '@') {
            target = &world_.loadTemplate(path.substr(1));
        } else {
            // "Root/a/b" splits into "Root" and "a/b"; "Root" alone leaves the rest empty.
            const size_t slash = path.find('/');
            const std::string_view rootName = std::string_view(path).substr(0, slash);
            const std::string_view rest = slash == std::string::npos
                                              ? std::string_view{}
                                              : std::string_view(path).substr(slash + 1);
            // Roots may share a name, so the search goes on until one of them holds the path. The
            // file's own objects are tried before the world's.
            for (GameObject* root : fileRoots) {
                if (root->name() == rootName) {
                    target = root->findPath(rest);
                    if (target)
                        break;
                }
            }
            if (!target)
                target = world_.find(path);
        }
        if (!target)
            p.field.expected("the path of an object of this file or the scene");
        p.assign(*target);
    }
    pending_.clear();
}

// A null source is never a key of the map, so it comes back as null.
GameObject* CopyContext::redirect(GameObject* source) const {
    const auto it = objects_.find(source);
    return it == objects_.end() ? source : it->second;
}

Component* CopyContext::redirect(Component* source) const {
    const auto it = components_.find(source);
    return it == components_.end() ? source : it->second;
}

}  // namespace tl
