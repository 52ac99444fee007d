/*
 * Walks a type's list of field entries to read, write or copy its objects, and keeps the table of
 * component types. Content keys select the entry whose function stores the value, while writing
 * and copying run through the entries in the order they were added. The registry owns each type
 * under its name and finds the same object by C++ type through a second, non-owning map.
 */
#include "platform/scene/type_registry.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/component.h"
#include "platform/scene/field_context.h"

namespace tl {

std::size_t detail::nextKindNumber() {
    static std::size_t next = 0;
    return next++;
}

const FieldInfo* RecordLayout::find(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

void RecordLayout::read(void* owner, const ContentNode& object, FieldReader& reader,
                        const std::vector<std::string_view>& skip) const {
    for (const auto& [key, value] : object.members()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end())
            continue;
        const FieldInfo* field = find(key);
        if (!field) {
            // The skipped names are accepted keys too, so they join the field names handed to the
            // error. `field` is null here, so the read below must not be reached.
            std::vector<std::string_view> known(skip);
            for (const FieldInfo& f : fields_)
                known.push_back(f.name);
            value.unknownField(known);
        }
        field->read(owner, value, reader);
    }
}

ContentValue RecordLayout::write(const void* owner) const {
    ContentValue object = ContentValue::object();
    for (const FieldInfo& f : fields_)
        object.set(f.name, f.write(owner));
    return object;
}

void RecordLayout::copy(const void* source, void* target, CopyContext& context) const {
    for (const FieldInfo& f : fields_)
        f.copy(source, target, context);
}

const Operation* ComponentType::operation(std::string_view name) const {
    const auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

ComponentType& ComponentRegistry::insert(std::string name, std::type_index id) {
    if (byName_.count(name))
        throw std::logic_error("two component types named " + name);
    auto type = std::unique_ptr<ComponentType>(new ComponentType(name, id));
    ComponentType& ref = *type;
    // `name` is moved only after the type took its own copy. The map owns the type by pointer, so
    // `ref` and the entry in byId_ stay valid as more types are added.
    byName_[std::move(name)] = std::move(type);
    byId_.emplace(id, &ref);
    return ref;
}

}  // namespace tl
