#include "platform/render/material_settings.h"

#include <filesystem>

#include "platform/scene/field_traits.h"
#include "platform/scene/world.h"

namespace tl {

template <>
struct FieldTraits<PictureFile> {
    static void read(const nlohmann::json& value, PictureFile& target, FieldReader& reader) {
        if (value.is_null()) {
            target = {};
            return;
        }
        if (!value.is_string())
            reader.fail("expected the content path of a picture");
        const std::string path = value.get<std::string>();
        if (path.find("..") != std::string::npos || std::filesystem::path(path).is_absolute())
            reader.fail("content paths stay inside the content folder");
        if (!std::filesystem::is_regular_file(reader.world().contentDirectory() / path))
            reader.fail("no picture at \"" + path + "\"");
        target.path = path;
    }
    static constexpr auto copy = detail::copyPlain<PictureFile>;
    static nlohmann::json write(const PictureFile& picture) {
        return picture.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(picture.path);
    }
};

// Named numbers: a JSON object of numbers.
template <>
struct FieldTraits<std::map<std::string, float, std::less<>>> {
    using Floats = std::map<std::string, float, std::less<>>;
    static void read(const nlohmann::json& value, Floats& target, FieldReader& reader) {
        if (!value.is_object())
            reader.fail("expected an object of named numbers");
        target.clear();
        for (const auto& [name, number] : value.items()) {
            FieldReader::Scope scope(reader, name);
            target[name] = detail::readNumber(number, reader);
        }
    }
    static constexpr auto copy = detail::copyPlain<Floats>;
    static nlohmann::json write(const Floats& floats) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [name, number] : floats)
            out[name] = number;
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
