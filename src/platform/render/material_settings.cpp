/*
 * Teaches the field system to read, copy and write the two material field types it needs here, a
 * picture path and a map of named numbers, then binds the material's fields to their content
 * names. The specialisations have to stand above describe(), whose field calls rely on them.
 */
#include "platform/render/material_settings.h"

#include <algorithm>
#include <filesystem>

#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"

namespace tl {

template <>
struct FieldTraits<PictureFile> {
    static void read(const ContentNode& value, PictureFile& target, FieldReader& reader) {
        // Null means no picture, and write() gives null back for an empty path, so the value
        // survives a round trip.
        if (value.isNull()) {
            target = {};
            return;
        }
        const std::filesystem::path path(value.name());
        // Whole path parts are compared, so "a/../b.png" is refused even though it would stay
        // inside, while a name such as "sky..png" passes.
        const bool inside =
            !path.is_absolute() &&
            std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
        if (!inside)
            value.expected("a picture path inside the content folder");
        // The content folder is joined on only for this test; the target keeps the relative path,
        // which write() can hand back unchanged.
        if (!std::filesystem::is_regular_file(reader.world().contentDirectory() / path))
            value.expected("the content path of a picture file");
        target.path = path.string();
    }
    static constexpr auto copy = detail::copyPlain<PictureFile>;
    static ContentValue write(const PictureFile& picture) {
        return picture.path.empty() ? ContentValue() : ContentValue(picture.path);
    }
};

// Named numbers: an object of numbers.
template <>
struct FieldTraits<std::map<std::string, float, std::less<>>> {
    using Floats = std::map<std::string, float, std::less<>>;
    static void read(const ContentNode& value, Floats& target, FieldReader&) {
        // A read replaces the whole map: a name the content leaves out does not linger, and
        // property() returns its fallback for it.
        target.clear();
        for (const auto& [name, number] : value.members())
            target[std::string(name)] = number.number(kAnyFloat.low, kAnyFloat.high);
    }
    static constexpr auto copy = detail::copyPlain<Floats>;
    static ContentValue write(const Floats& floats) {
        ContentValue out = ContentValue::object();
        for (const auto& [name, number] : floats)
            out.set(name, number);
        return out;
    }
};

void MaterialSettings::describe(TypeBuilder<MaterialSettings>& type) {
    type.field("color", &MaterialSettings::color)
        .field("texture", &MaterialSettings::texture)
        .field("emission", &MaterialSettings::emission)
        .field("lit", &MaterialSettings::lit)
        .field("fogged", &MaterialSettings::fogged)
        .field("bends", &MaterialSettings::bends)
        .field("floats", &MaterialSettings::floats);
}

}  // namespace tl
