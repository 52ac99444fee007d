#include "platform/render/material_settings.h"

#include "platform/scene/field_traits.h"

namespace tl {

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
