#pragma once
// What the UI system needs to know of a component type, learnt once per type: which of the UI's
// classes its components are, and where the drawing interface sits in them. The layout passes
// every component of the shown UI each frame; asking the type registry class by class for each
// of them cost more than the layout's own arithmetic.

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class UiDrawable;

struct UiRoles {
    // The UI's component classes a type's components are, one bit each.
    enum : unsigned {
        rect = 1 << 0,
        layoutGroup = 1 << 1,
        group = 1 << 2,
        scrollList = 1 << 3,
        mask = 1 << 4,
        control = 1 << 5,
        drawable = 1 << 6,
        dropdown = 1 << 7,
        graphic = 1 << 8,
        canvas = 1 << 9,
        body = 1 << 10,
    };
    unsigned bits = 0;
    // From the component to its UiDrawable, in bytes (fixed by the most derived class).
    std::int32_t drawableOffset = 0;

    // Whether it has any of `roles`.
    bool has(unsigned roles) const { return (bits & roles) != 0; }
    UiDrawable& drawableIn(Component& component) const {
        return *reinterpret_cast<UiDrawable*>(reinterpret_cast<char*>(&component) + drawableOffset);
    }
};

// Types by their registry entry, which lives as long as the process; open addressing, so a
// known type is found in a probe or two.
class UiRoleTable {
  public:
    UiRoles of(const Component& component) {
        const ComponentType* type = &component.type();
        for (size_t i = slotOf(type);; i = (i + 1) & (entries_.size() - 1)) {
            const Entry& entry = entries_[i];
            if (entry.type == type) [[likely]]
                return entry.roles;
            if (entry.type == nullptr)
                return learn(component);
        }
    }

  private:
    struct Entry {
        const ComponentType* type = nullptr;
        UiRoles roles;
    };
    size_t slotOf(const ComponentType* type) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & (entries_.size() - 1);
    }
    [[gnu::noinline]] UiRoles learn(const Component& component);
    void insert(const ComponentType* type, UiRoles roles);

    std::vector<Entry> entries_ = std::vector<Entry>(64);  // a power of two, at most half full
    size_t used_ = 0;
};

}  // namespace tl
