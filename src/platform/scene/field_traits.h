#pragma once
// How each kind of field is read from content and copied with a template. Included by the
// .cpp files that describe component types (it brings in the JSON library).
//
// Supported: bool, whole numbers, floats, strings, Vec2, Vec3, Color, Quat (Euler degrees),
// enums (a number, or a name when EnumNames<E> lists them), Handle<GameObject> and
// Handle<SomeComponent> (an object path), records (structs with a describe of their own) and
// std::vector of any of these.

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/field_context.h"
#include "platform/scene/object.h"
#include "platform/scene/type_registry.h"

namespace tl {

// Specialise with `static constexpr std::array names{...}` (in enum order) to read enums by name.
template <class E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
};

namespace detail {
template <class V>
void copyPlain(const V& source, V& target, CopyContext&) {
    target = source;
}
float readNumber(const nlohmann::json& value, FieldReader& reader);
std::vector<float> readNumbers(const nlohmann::json& value, size_t count, FieldReader& reader);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void read(const nlohmann::json& value, bool& target, FieldReader& reader) {
        if (value.is_boolean()) {
            target = value.get<bool>();
        } else if (value.is_number_integer()) {
            target = value.get<long long>() != 0;
        } else {
            reader.fail("expected true or false");
        }
    }
    static constexpr auto copy = detail::copyPlain<bool>;
    static nlohmann::json write(bool v) { return v; }
};

template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct FieldTraits<V> {
    static void read(const nlohmann::json& value, V& target, FieldReader& reader) {
        if (!value.is_number_integer())
            reader.fail("expected a whole number");
        const auto n = value.get<long long>();
        if (n < static_cast<long long>(std::numeric_limits<V>::min()) ||
            n > static_cast<long long>(std::numeric_limits<V>::max())) {
            reader.fail("number out of range");
        }
        target = static_cast<V>(n);
    }
    static constexpr auto copy = detail::copyPlain<V>;
    static nlohmann::json write(V v) { return v; }
};

template <class V>
requires std::is_floating_point_v<V>
struct FieldTraits<V> {
    static void read(const nlohmann::json& value, V& target, FieldReader& reader) {
        target = static_cast<V>(detail::readNumber(value, reader));
    }
    static constexpr auto copy = detail::copyPlain<V>;
    static nlohmann::json write(V v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void read(const nlohmann::json& value, std::string& target, FieldReader& reader) {
        if (!value.is_string())
            reader.fail("expected a text");
        target = value.get<std::string>();
    }
    static constexpr auto copy = detail::copyPlain<std::string>;
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
    static void read(const nlohmann::json& value, Vec2& target, FieldReader& reader) {
        const auto n = detail::readNumbers(value, 2, reader);
        target = {n[0], n[1]};
    }
    static constexpr auto copy = detail::copyPlain<Vec2>;
    static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldTraits<Vec3> {
    static void read(const nlohmann::json& value, Vec3& target, FieldReader& reader) {
        const auto n = detail::readNumbers(value, 3, reader);
        target = {n[0], n[1], n[2]};
    }
    static constexpr auto copy = detail::copyPlain<Vec3>;
    static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldTraits<Quat> {
    static void read(const nlohmann::json& value, Quat& target, FieldReader& reader) {
        const auto n = detail::readNumbers(value, 3, reader);
        target = Quat::euler({n[0], n[1], n[2]});
    }
    static constexpr auto copy = detail::copyPlain<Quat>;
    static nlohmann::json write(Quat q) { return FieldTraits<Vec3>::write(q.eulerAngles()); }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void read(const nlohmann::json& value, Color& target, FieldReader& reader);
    static constexpr auto copy = detail::copyPlain<Color>;
    static nlohmann::json write(Color c) { return {c.r, c.g, c.b, c.a}; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static void read(const nlohmann::json& value, E& target, FieldReader& reader) {
        using Under = std::underlying_type_t<E>;
        if (value.is_string()) {
            const auto& names = EnumNames<E>::names;
            const std::string text = value.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == text) {
                    target = static_cast<E>(static_cast<Under>(i));
                    return;
                }
            }
            reader.fail("unknown name \"" + text + "\"");
        }
        if (!value.is_number_integer())
            reader.fail("expected a name or a number");
        target = static_cast<E>(static_cast<Under>(value.get<long long>()));
    }
    static constexpr auto copy = detail::copyPlain<E>;
    static nlohmann::json write(E e) {
        const auto index = static_cast<size_t>(static_cast<std::underlying_type_t<E>>(e));
        const auto& names = EnumNames<E>::names;
        if (index < names.size())
            return std::string(names[index]);
        return static_cast<long long>(static_cast<std::underlying_type_t<E>>(e));
    }
};

template <>
struct FieldTraits<Handle<GameObject>> {
    static void read(const nlohmann::json& value, Handle<GameObject>& target, FieldReader& reader) {
        if (value.is_null()) {
            target.reset();
            return;
        }
        if (!value.is_string())
            reader.fail("expected an object path");
        reader.deferReference(value.get<std::string>(), [&target](GameObject& o) { target = &o; });
    }
    static void copy(const Handle<GameObject>& source, Handle<GameObject>& target,
                     CopyContext& context) {
        target = context.redirect(source.get());
    }
    static nlohmann::json write(const Handle<GameObject>& h) {
        return h ? nlohmann::json(h->path()) : nlohmann::json();
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<Handle<T>> {
    static void read(const nlohmann::json& value, Handle<T>& target, FieldReader& reader) {
        if (value.is_null()) {
            target.reset();
            return;
        }
        if (!value.is_string())
            reader.fail("expected an object path");
        const std::string path = value.get<std::string>();
        const std::string where = reader.where();
        FieldReader* r = &reader;
        reader.deferReference(path, [&target, path, where, r](GameObject& o) {
            T* found = o.getComponent<T>();
            if (!found)
                throw ContentError(r->file(), where,
                                   "\"" + path + "\" has no " + std::string(T::kTypeName));
            target = found;
        });
    }
    static void copy(const Handle<T>& source, Handle<T>& target, CopyContext& context) {
        target = static_cast<T*>(context.redirect(source.get()));
    }
    static nlohmann::json write(const Handle<T>& h) {
        return h ? nlohmann::json(h->gameObject().path()) : nlohmann::json();
    }
};

// A struct with `static void describe(TypeBuilder<S>&)` is read from a JSON object.
template <class S>
requires requires(TypeBuilder<S>& b) {
    S::describe(b);
}
struct FieldTraits<S> {
    static const RecordLayout& layout() {
        static const RecordLayout built = [] {
            RecordLayout l;
            TypeBuilder<S> builder(l);
            S::describe(builder);
            return l;
        }();
        return built;
    }
    static void read(const nlohmann::json& value, S& target, FieldReader& reader) {
        if (!value.is_object())
            reader.fail("expected an object");
        layout().read(&target, value, reader);
    }
    static void copy(const S& source, S& target, CopyContext& context) {
        layout().copy(&source, &target, context);
    }
    static nlohmann::json write(const S& source) { return layout().write(&source); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void read(const nlohmann::json& value, std::vector<V>& target, FieldReader& reader) {
        if (!value.is_array())
            reader.fail("expected a list");
        // Sized first: deferred references keep the address of their element.
        target.clear();
        target.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            FieldReader::Scope scope(reader, "[" + std::to_string(i) + "]");
            FieldTraits<V>::read(value[i], target[i], reader);
        }
    }
    static void copy(const std::vector<V>& source, std::vector<V>& target, CopyContext& context) {
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            FieldTraits<V>::copy(source[i], target[i], context);
        }
    }
    static nlohmann::json write(const std::vector<V>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& v : list)
            out.push_back(writeField(v));
        return out;
    }
};

template <class V>
nlohmann::json writeField(const V& value) {
    if constexpr (requires { FieldTraits<V>::write(value); }) {
        return FieldTraits<V>::write(value);
    } else {
        return nullptr;  // a kind of field without a text form
    }
}

}  // namespace tl
