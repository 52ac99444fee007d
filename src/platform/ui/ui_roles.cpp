/*
 * Works out which UI classes a component type belongs to and stores the answer in a hash table
 * keyed by the type's registry entry. A lookup that reaches an empty slot calls learn, which tests
 * one sample and inserts the result, so later lookups need no casts.
 */
#include "platform/ui/ui_roles.h"

#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_body_2d.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout_group.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_rect.h"

namespace tl {

namespace {

template <class T>
unsigned roleIf(Component& sample, unsigned role) {
    return componentCast<T>(sample) ? role : 0u;
}

}  // namespace

UiRoles UiRoleTable::learn(const Component& component) {
    // Every component of a type has the same most derived class, so one sample answers for all.
    Component& sample = const_cast<Component&>(component);
    UiRoles roles;
    roles.bits =
        roleIf<UiRect>(sample, UiRoles::rect) |
        roleIf<UiLayoutGroup>(sample, UiRoles::layoutGroup) |
        roleIf<UiGroup>(sample, UiRoles::group) | roleIf<ScrollList>(sample, UiRoles::scrollList) |
        roleIf<UiMask>(sample, UiRoles::mask) | roleIf<UiControl>(sample, UiRoles::control) |
        roleIf<Dropdown>(sample, UiRoles::dropdown) | roleIf<UiGraphic>(sample, UiRoles::graphic) |
        roleIf<Canvas>(sample, UiRoles::canvas) | roleIf<UiBody2D>(sample, UiRoles::body);
    if (UiDrawable* drawable = componentCast<UiDrawable>(sample)) {
        roles.bits |= UiRoles::drawable;
        // The interface need not start at the component's own address, so the distance in bytes is
        // kept for drawableIn to add.
        roles.drawableOffset = static_cast<std::int32_t>(reinterpret_cast<char*>(drawable) -
                                                         reinterpret_cast<char*>(&sample));
    }
    insert(&component.type(), roles);
    return roles;
}

void UiRoleTable::insert(const ComponentType* type, UiRoles roles) {
    // Grows before the table passes half full: with 64 entries the 33rd type doubles it to 128.
    // Doubling keeps the size a power of two for the index mask, and the free slots let every
    // probe end.
    if ((used_ + 1) * 2 > entries_.size()) {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        // Reset because each reinsertion counts itself again.
        used_ = 0;
        for (const Entry& entry : old) {
            if (entry.type)
                insert(entry.type, entry.roles);
        }
    }
    // Does not look for the type already being there: learn runs only after a lookup has missed
    // it.
    size_t i = slotOf(type);
    while (entries_[i].type)
        i = (i + 1) & (entries_.size() - 1);
    entries_[i] = {type, roles};
    ++used_;
}

}  // namespace tl
