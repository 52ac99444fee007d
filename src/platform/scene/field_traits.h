#pragma once
// How each kind of field is read from content, copied with a template and written back for the
// state dump. Included by the .cpp files that describe component types.
//
// Supported: bool, whole numbers, floats, strings, Vec2, Vec3, Color, Quat (Euler degrees),
// enums (a name when EnumNames<E> lists them, or a number), Handle<GameObject> and
// Handle<SomeComponent> (an object path), records (structs with a describe of their own) and
// std::vector of any of these. Numbers, and vectors of them, can be read within a range
// (TypeBuilder::field with a NumberRange); without one a float is any finite float.

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/content/content_math.h"
#include "platform/content/content_node.h"
#include "platform/content/content_value.h"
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
}  // namespace detail

template <>
struct FieldTraits<bool> {
    // Scene files have written flags as 0 and 1 too; any other number is a fault.
    static void read(const ContentNode& value, bool& target, FieldReader&) {
        target = value.isNumber() ? value.whole(0, 1) == 1 : value.flag();
    }
    static constexpr auto copy = detail::copyPlain<bool>;
    static ContentValue write(bool v) { return v; }
};

template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct FieldTraits<V> {
    static void read(const ContentNode& value, V& target, FieldReader&) {
        target =
            static_cast<V>(value.whole(std::numeric_limits<V>::min(),
                                       static_cast<std::int64_t>(std::numeric_limits<V>::max())));
    }
    static void readInRange(const ContentNode& value, V& target, NumberRange range) {
        target = static_cast<V>(value.whole(static_cast<std::int64_t>(range.low),
                                            static_cast<std::int64_t>(range.high)));
    }
    static constexpr auto copy = detail::copyPlain<V>;
    static ContentValue write(V v) { return v; }
};

template <class V>
requires std::is_floating_point_v<V>
struct FieldTraits<V> {
    static void read(const ContentNode& value, V& target, FieldReader&) {
        readInRange(value, target, kAnyFloat);
    }
    static void readInRange(const ContentNode& value, V& target, NumberRange range) {
        target = static_cast<V>(value.number(range.low, range.high));
    }
    static constexpr auto copy = detail::copyPlain<V>;
    static ContentValue write(V v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void read(const ContentNode& value, std::string& target, FieldReader&) {
        target = value.text();
    }
    static constexpr auto copy = detail::copyPlain<std::string>;
    static ContentValue write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
    static void read(const ContentNode& value, Vec2& target, FieldReader&) {
        readInRange(value, target, kAnyFloat);
    }
    static void readInRange(const ContentNode& value, Vec2& target, NumberRange range) {
        target = readVec2(value, range);
    }
    static constexpr auto copy = detail::copyPlain<Vec2>;
    static ContentValue write(Vec2 v) { return ContentValue::list({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
    static void read(const ContentNode& value, Vec3& target, FieldReader&) {
        readInRange(value, target, kAnyFloat);
    }
    static void readInRange(const ContentNode& value, Vec3& target, NumberRange range) {
        target = readVec3(value, range);
    }
    static constexpr auto copy = detail::copyPlain<Vec3>;
    static ContentValue write(Vec3 v) { return ContentValue::list({v.x, v.y, v.z}); }
};

// Euler degrees, each within ±content_limits::kDegrees.
template <>
struct FieldTraits<Quat> {
    static void read(const ContentNode& value, Quat& target, FieldReader&) {
        target = Quat::euler(readVec3(value, degreesRange()));
    }
    static constexpr auto copy = detail::copyPlain<Quat>;
    static ContentValue write(Quat q) { return FieldTraits<Vec3>::write(q.eulerAngles()); }
};

// Colours: [r, g, b] or [r, g, b, a] (each 0..1), or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void read(const ContentNode& value, Color& target, FieldReader&) {
        target = readColor(value);
    }
    static constexpr auto copy = detail::copyPlain<Color>;
    static ContentValue write(Color c) { return ContentValue::list({c.r, c.g, c.b, c.a}); }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    using Under = std::underlying_type_t<E>;
    static void read(const ContentNode& value, E& target, FieldReader&) {
        const auto& names = EnumNames<E>::names;
        if (value.isText()) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == value.text()) {
                    target = static_cast<E>(static_cast<Under>(i));
                    return;
                }
            }
        }
        if (value.isNumber()) {
            // Numbers stand for the listed names only, when there are names.
            const std::int64_t last = names.empty() ? std::numeric_limits<Under>::max()
                                                    : static_cast<std::int64_t>(names.size()) - 1;
            const std::int64_t first = names.empty() ? std::numeric_limits<Under>::min() : 0;
            target = static_cast<E>(static_cast<Under>(value.whole(first, last)));
            return;
        }
        std::string known;
        for (const std::string_view name : names)
            known += (known.empty() ? "" : ", ") + std::string(name);
        value.expected(names.empty() ? "a whole number" : "one of " + known);
    }
    static constexpr auto copy = detail::copyPlain<E>;
    static ContentValue write(E e) {
        const auto index = static_cast<size_t>(static_cast<Under>(e));
        const auto& names = EnumNames<E>::names;
        if (index < names.size())
            return std::string(names[index]);
        return static_cast<std::int64_t>(static_cast<Under>(e));
    }
};

template <>
struct FieldTraits<Handle<GameObject>> {
    static void read(const ContentNode& value, Handle<GameObject>& target, FieldReader& reader) {
        if (value.isNull()) {
            target.reset();
            return;
        }
        reader.deferReference(value, [&target](GameObject& o) { target = &o; });
    }
    static void copy(const Handle<GameObject>& source, Handle<GameObject>& target,
                     CopyContext& context) {
        target = context.redirect(source.get());
    }
    static ContentValue write(const Handle<GameObject>& h) {
        return h ? ContentValue(h->path()) : ContentValue();
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<Handle<T>> {
    static void read(const ContentNode& value, Handle<T>& target, FieldReader& reader) {
        if (value.isNull()) {
            target.reset();
            return;
        }
        reader.deferReference(value, [&target, value](GameObject& o) {
            T* found = o.getComponent<T>();
            if (!found)
                value.expected("the path of an object with a " + std::string(T::kTypeName));
            target = found;
        });
    }
    static void copy(const Handle<T>& source, Handle<T>& target, CopyContext& context) {
        target = static_cast<T*>(context.redirect(source.get()));
    }
    static ContentValue write(const Handle<T>& h) {
        return h ? ContentValue(h->gameObject().path()) : ContentValue();
    }
};

// A struct with `static void describe(TypeBuilder<S>&)` is read from an object. One with
// `static void checkRead(S&, const ContentNode&, FieldReader&)` as well checks itself
// after its fields are read (for checks that need more than one field).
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
    static void read(const ContentNode& value, S& target, FieldReader& reader) {
        if (!value.isObject())
            value.expected("an object");
        layout().read(&target, value, reader);
        if constexpr (requires { S::checkRead(target, value, reader); })
            S::checkRead(target, value, reader);
    }
    static void copy(const S& source, S& target, CopyContext& context) {
        layout().copy(&source, &target, context);
    }
    static ContentValue write(const S& source) { return layout().write(&source); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void read(const ContentNode& value, std::vector<V>& target, FieldReader& reader) {
        const std::vector<ContentNode> items = value.items();
        // Sized first: deferred references keep the address of their element.
        target.clear();
        target.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            FieldTraits<V>::read(items[i], target[i], reader);
    }
    static void readInRange(const ContentNode& value, std::vector<V>& target,
                            NumberRange range) requires
        requires(const ContentNode& n, V& v, NumberRange r) {
        FieldTraits<V>::readInRange(n, v, r);
    }
    {
        const std::vector<ContentNode> items = value.items();
        target.clear();
        target.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            FieldTraits<V>::readInRange(items[i], target[i], range);
    }
    static void copy(const std::vector<V>& source, std::vector<V>& target, CopyContext& context) {
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            FieldTraits<V>::copy(source[i], target[i], context);
        }
    }
    static ContentValue write(const std::vector<V>& list) {
        ContentValue out = ContentValue::list();
        for (const V& v : list)
            out.add(writeField(v));
        return out;
    }
};

template <class V>
ContentValue writeField(const V& value) {
    if constexpr (requires { FieldTraits<V>::write(value); }) {
        return FieldTraits<V>::write(value);
    } else {
        return {};  // a kind of field without a text form
    }
}

}  // namespace tl
