#pragma once
// One registration function per component type: its content fields and its callable operations.
//
//   class Spinner : public tl::Component {
//   public:
//       static constexpr std::string_view kTypeName = "Spinner";
//       static void describe(tl::TypeBuilder<Spinner>& type);   // in the .cpp:
//       float speed = 90;                                        //   type.field("speed",
//       &Spinner::speed) void Reverse();                                          //
//       .operation("Reverse", &Spinner::Reverse);
//   };
//
// Fields are read from content and copied when a template is copied; operations are what delayed
// calls, button bindings and animation events call by name. Plain structs with a `describe` of
// their own can be fields too (records), and so can lists of anything that can be a field.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/content_math.h"
#include "platform/content/content_node.h"
#include "platform/content/content_value.h"
#include "platform/scene/component.h"

namespace tl {

class Component;
class FieldReader;
class CopyContext;

// ---- field layouts -------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const ContentNode& value, FieldReader& reader)> read;
    std::function<void(const void* source, void* target, CopyContext& context)> copy;
    // The field's current value as content would write it (for state dumps).
    std::function<ContentValue(const void* owner)> write;
};

class RecordLayout {
  public:
    void add(FieldInfo field) { fields_.push_back(std::move(field)); }
    const FieldInfo* find(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }

    // Reads every member of `object` except those in `skip`; an unknown member is a content
    // error naming the field.
    void read(void* owner, const ContentNode& object, FieldReader& reader,
              const std::vector<std::string_view>& skip = {}) const;
    void copy(const void* source, void* target, CopyContext& context) const;
    // Every field by name, as an object.
    ContentValue write(const void* owner) const;

  private:
    std::vector<FieldInfo> fields_;
};

// An operation callable by name, with an optional text argument (from an animation event or a
// button binding); operations without parameters ignore it.
using Operation = std::function<void(Component& self, std::string_view argument)>;

template <class Owner>
class TypeBuilder;

template <class V>
struct FieldTraits;  // defined in field_traits.h, included by the .cpp files that describe types
template <class V>
ContentValue writeField(const V& value);  // likewise

// ---- component types ------------------------------------------------------------------------

class ComponentType {
  public:
    const std::string& name() const { return name_; }
    std::type_index id() const { return id_; }
    std::unique_ptr<Component> create() const { return factory_(); }
    const RecordLayout& fields() const { return fields_; }
    const Operation* operation(std::string_view name) const;
    // The component seen as its own type, for field access.
    void* owner(Component& component) const { return toOwner_(&component); }
    const void* owner(const Component& component) const {
        return toOwner_(const_cast<Component*>(&component));
    }
    // Whether this type's components are T's (derived from it), and where the T is in them.
    // Lookups by type ask this for every component they pass, so it is worked out once per T.
    struct Kind {
        std::int8_t is = -1;  // 1 a T, 0 not one, -1 not asked yet
        // From the component to the T in it, in bytes: fixed by the most derived class, so an
        // interface is reached without searching the class tree each time.
        std::int32_t offset = 0;
    };
    // Learnt from `sample` the first time.
    template <class T>
    const Kind& kind(const Component& sample) const;
    // Whether this type is known to have no override of `hook` (it is learnt when a pass reaches
    // the default).
    bool lacks(PassHook hook) const { return (lacking_ & static_cast<unsigned>(hook)) != 0; }
    void learnLacks(PassHook hook) const { lacking_ |= static_cast<std::uint8_t>(hook); }

  private:
    // The first answer for T, kept at `number`; out of line, so the lookup of a known answer
    // stays small enough to inline.
    template <class T>
    const Kind& learnKind(std::size_t number, const Component& sample) const;
    template <class T>
    friend class TypeBuilder;
    friend class ComponentRegistry;
    ComponentType(std::string name, std::type_index id) : name_(std::move(name)), id_(id) {}

    std::string name_;
    std::type_index id_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<void*(Component*)> toOwner_;
    RecordLayout fields_;
    std::map<std::string, Operation, std::less<>> operations_;
    // By kind number (see kindNumber).
    mutable std::vector<Kind> kinds_;
    mutable std::uint8_t lacking_ = 0;
};

namespace detail {
std::size_t nextKindNumber();
}  // namespace detail

// A small number for each class lookups by type ask about, handed out at the first lookup.
template <class T>
std::size_t kindNumber() {
    static const std::size_t number = detail::nextKindNumber();
    return number;
}

template <class T>
inline const ComponentType::Kind& ComponentType::kind(const Component& sample) const {
    const std::size_t number = kindNumber<T>();
    if (number < kinds_.size() && kinds_[number].is >= 0) [[likely]]
        return kinds_[number];
    return learnKind<T>(number, sample);
}

template <class T>
[[gnu::noinline]] const ComponentType::Kind& ComponentType::learnKind(
    std::size_t number, const Component& sample) const {
    // Every component of a type has the same most derived class, so one answer holds for all.
    const T* found = dynamic_cast<const T*>(&sample);
    if (number >= kinds_.size())
        kinds_.resize(number + 1);
    Kind& learnt = kinds_[number];
    learnt.is = found ? 1 : 0;
    learnt.offset = found ? static_cast<std::int32_t>(reinterpret_cast<const char*>(found) -
                                                      reinterpret_cast<const char*>(&sample))
                          : 0;
    return learnt;
}

// The component as a T, or nullptr when it is not one; T may be a component class or an
// interface a component class also derives from.
template <class T>
T* componentCast(Component& component) {
    const ComponentType::Kind& kind = component.type().kind<T>(component);
    if (kind.is == 0)
        return nullptr;
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        return static_cast<T*>(&component);
    } else {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + kind.offset);
    }
}

template <class Owner>
class TypeBuilder {
  public:
    explicit TypeBuilder(RecordLayout& layout, ComponentType* type = nullptr)
        : layout_(layout), type_(type) {}

    // A field read from content under `name`; `member` may belong to a base class.
    template <class V, class M>
    requires std::is_base_of_v<M, Owner> TypeBuilder& field(std::string name, V M::*member) {
        return add(std::move(name), member,
                   [member](void* owner, const ContentNode& value, FieldReader& reader) {
                       FieldTraits<V>::read(value, static_cast<Owner*>(owner)->*member, reader);
                   });
    }
    // A number field (or a vector of numbers) that accepts only numbers within `range`.
    template <class V, class M>
    requires std::is_base_of_v<M, Owner> TypeBuilder& field(std::string name, V M::*member,
                                                            NumberRange range) {
        return add(std::move(name), member,
                   [member, range](void* owner, const ContentNode& value, FieldReader&) {
                       FieldTraits<V>::readInRange(value, static_cast<Owner*>(owner)->*member,
                                                   range);
                   });
    }

    template <class M>
    requires std::is_base_of_v<M, Owner> TypeBuilder& operation(std::string name, void (M::*fn)()) {
        return addOperation(std::move(name),
                            [fn](Component& self, std::string_view) { (cast(self).*fn)(); });
    }
    template <class M>
    requires std::is_base_of_v<M, Owner> TypeBuilder& operation(std::string name,
                                                                void (M::*fn)(std::string_view)) {
        return addOperation(std::move(name), [fn](Component& self, std::string_view argument) {
            (cast(self).*fn)(argument);
        });
    }
    TypeBuilder& operation(std::string name, std::function<void(Owner&, std::string_view)> fn) {
        return addOperation(std::move(name),
                            [fn = std::move(fn)](Component& self, std::string_view argument) {
                                fn(cast(self), argument);
                            });
    }

  private:
    template <class V, class M, class Read>
    TypeBuilder& add(std::string name, V M::*member, Read read) {
        layout_.add(FieldInfo{std::move(name), std::move(read),
                              [member](const void* source, void* target, CopyContext& context) {
                                  FieldTraits<V>::copy(static_cast<const Owner*>(source)->*member,
                                                       static_cast<Owner*>(target)->*member,
                                                       context);
                              },
                              [member](const void* owner) {
                                  return writeField(static_cast<const Owner*>(owner)->*member);
                              }});
        return *this;
    }
    static Owner& cast(Component& self) { return static_cast<Owner&>(self); }
    TypeBuilder& addOperation(std::string name, Operation op) {
        if (type_)
            type_->operations_[std::move(name)] = std::move(op);
        return *this;
    }

    RecordLayout& layout_;
    ComponentType* type_;
};

// Every component type the content may name. Types are added explicitly (see the areas'
// register functions) or on first use through addComponent<T>().
class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    template <class T>
    const ComponentType& add();
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index id) const;

  private:
    ComponentType& insert(std::string name, std::type_index id);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byId_;
};

template <class T>
const ComponentType& ComponentRegistry::add() {
    if (const ComponentType* known = find(std::type_index(typeid(T))))
        return *known;
    ComponentType& type = insert(std::string(T::kTypeName), std::type_index(typeid(T)));
    type.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.toOwner_ = [](Component* c) { return static_cast<void*>(static_cast<T*>(c)); };
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
        TypeBuilder<T> builder(type.fields_, &type);
        T::describe(builder);
    }
    return type;
}

}  // namespace tl
