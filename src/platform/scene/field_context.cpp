#include "platform/scene/field_context.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {

FieldReader::Scope::Scope(FieldReader& reader, const std::string& part)
    : reader_(reader), previous_(reader.where_.size()) {
    if (!reader.where_.empty() && !part.starts_with('[')) {
        const char last = reader.where_.back();
        reader.where_ += (last == ' ' || last == ':') ? "" : ".";
    }
    reader.where_ += part;
}

void FieldReader::deferReference(std::string path, std::function<void(GameObject&)> assign) {
    pending_.push_back({std::move(path), where_, std::move(assign)});
}

void FieldReader::resolveReferences(const std::vector<GameObject*>& fileRoots) {
    // Assigning may read nested lists, never add references; still, loop by index.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        GameObject* target = nullptr;
        if (!p.path.empty() && p.path.front() == '@') {
            target = &world_.loadTemplate(p.path.substr(1));
        } else {
            const size_t slash = p.path.find('/');
            const std::string_view rootName = std::string_view(p.path).substr(0, slash);
            const std::string_view rest = slash == std::string::npos
                                              ? std::string_view{}
                                              : std::string_view(p.path).substr(slash + 1);
            for (GameObject* root : fileRoots) {
                if (root->name() == rootName) {
                    target = root->findPath(rest);
                    if (target)
                        break;
                }
            }
            if (!target)
                target = world_.find(p.path);
        }
        if (!target)
            throw ContentError(file_, p.where, "no object at \"" + p.path + "\"");
        p.assign(*target);
    }
    pending_.clear();
}

GameObject* CopyContext::redirect(GameObject* source) const {
    const auto it = objects_.find(source);
    return it == objects_.end() ? source : it->second;
}

Component* CopyContext::redirect(Component* source) const {
    const auto it = components_.find(source);
    return it == components_.end() ? source : it->second;
}

}  // namespace tl
