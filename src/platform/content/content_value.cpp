/*
 * Builds, searches and compares values held in one variant. An object's members sit in a plain
 * vector, so a lookup scans them in file order, and using a value as the wrong kind throws
 * std::bad_variant_access.
 */
#include "platform/content/content_value.h"

namespace tl {

ContentValue ContentValue::list() {
    return list(List{});
}

ContentValue ContentValue::object() {
    return object(Object{});
}

ContentValue ContentValue::list(List items) {
    ContentValue value;
    value.data_ = std::move(items);
    return value;
}

ContentValue ContentValue::object(Object members) {
    ContentValue value;
    value.data_ = std::move(members);
    return value;
}

double ContentValue::number() const {
    if (const auto* whole = std::get_if<std::int64_t>(&data_))
        return static_cast<double>(*whole);
    return std::get<double>(data_);
}

// The pointer leads into this object's member vector, so adding a member may leave it dangling.
const ContentValue* ContentValue::find(std::string_view key) const {
    for (const Member& member : members()) {
        if (member.key == key)
            return &member.value;
    }
    return nullptr;
}

void ContentValue::add(ContentValue item) {
    items().push_back(std::move(item));
}

void ContentValue::set(std::string_view key, ContentValue value) {
    for (Member& member : members()) {
        if (member.key == key) {
            member.value = std::move(value);
            return;
        }
    }
    members().push_back({std::string(key), std::move(value)});
}

// Kinds must match too: whole 1 differs from number 1.0, and objects with reordered members
// differ.
bool ContentValue::operator==(const ContentValue& other) const {
    return data_ == other.data_;
}

}  // namespace tl
