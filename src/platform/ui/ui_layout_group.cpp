/*
 * Sizes and places the children of a stack or row. sizeChildren does the core work: contentSize
 * adds up its results to measure a group, and place turns them into slots. Nested groups recurse,
 * since sizeChildren calls preferredSize, which calls contentSize for a child that is itself a
 * group. fittedSize gives the group's own size, while place expects a box whose size is already
 * settled.
 */
#include "platform/ui/ui_layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_rect.h"

namespace tl {

template <>
struct EnumNames<LayoutDirection> {
    static constexpr std::array<std::string_view, 2> names{"vertical", "horizontal"};
};
template <>
struct EnumNames<LayoutAlignment> {
    static constexpr std::array<std::string_view, 3> names{"start", "center", "end"};
};

void UiLayoutGroup::describe(TypeBuilder<UiLayoutGroup>& type) {
    type.field("direction", &UiLayoutGroup::direction)
        .field("spacing", &UiLayoutGroup::spacing)
        .field("padding", &UiLayoutGroup::padding)
        .field("childAlignment", &UiLayoutGroup::childAlignment)
        .field("stretchChildren", &UiLayoutGroup::stretchChildren)
        .field("fitWidth", &UiLayoutGroup::fitWidth)
        .field("fitHeight", &UiLayoutGroup::fitHeight);
}

namespace {

// The share of the free space that goes before the children: none, half or all of it.
float alignmentFactor(LayoutAlignment alignment) {
    switch (alignment) {
        case LayoutAlignment::start:
            return 0;
        case LayoutAlignment::center:
            return 0.5f;
        case LayoutAlignment::end:
            return 1;
    }
    return 0.5f;
}

// The child's own size in a box of `inner`: its anchor box plus sizeDelta. An unbounded box
// (a group measuring its natural width) gives anchored children no width from it.
Vec2 authoredSize(const UiRect& rect, Vec2 inner) {
    // Anchors from 0.25 to 0.75 in 200 units give 100, and a sizeDelta of 10 makes it 110.
    // Infinite room counts as zero, because multiplying by it would give infinity or NaN.
    const auto extent = [](float low, float high, float room) {
        const float span = high - low;
        return span == 0 || !std::isfinite(room) ? 0.0f : span * room;
    };
    return Vec2{extent(rect.anchorMin.x, rect.anchorMax.x, inner.x),
                extent(rect.anchorMin.y, rect.anchorMax.y, inner.y)} +
           rect.sizeDelta;
}

// A disabled group counts as none, so its object is measured like a plain child.
const UiLayoutGroup* groupOn(const GameObject& object) {
    const UiLayoutGroup* group = object.getComponent<UiLayoutGroup>();
    return group && group->enabled() ? group : nullptr;
}

}  // namespace

Vec2 LayoutGroupArithmetic::preferredSize(GameObject& child, UiRect& rect, Vec2 inner,
                                          const float* width) {
    Vec2 size = authoredSize(rect, inner);
    // A width set by the parent replaces the authored one before anything is measured, because
    // heights depend on it. It also overrides the child's own fitWidth.
    if (width)
        size.x = *width;
    if (const UiLayoutGroup* group = groupOn(child)) {
        const Vec2 content = contentSize(*group, size);
        if (group->fitWidth && !width)
            size.x = content.x;
        if (group->fitHeight)
            size.y = content.y;
    } else if (const auto text = measure_(child, size.x); text) {
        // Text can only raise the authored height: 30 with text of 48 gives 48, while 60 stays 60.
        size.y = std::max(size.y, text->y);
    }
    return size;
}

std::vector<LayoutGroupArithmetic::Entry> LayoutGroupArithmetic::sizeChildren(
    const UiLayoutGroup& group, Vec2 size) {
    std::vector<Entry> entries;
    GameObject& object = group.gameObject();
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        if (UiRect* rect = child.getComponent<UiRect>();
            rect && !rect->ignoreLayout && child.activeSelf())
            entries.push_back({&child, rect, {}});
    }
    const Vec2 inner = size - group.padding * 2;
    if (group.direction == LayoutDirection::vertical) {
        for (Entry& e : entries) {
            // The width is always passed on, so fitWidth on a child group has no effect inside a
            // vertical stack.
            const float width = group.stretchChildren ? inner.x : authoredSize(*e.rect, inner).x;
            e.size = preferredSize(*e.child, *e.rect, inner, &width);
        }
        return entries;
    }
    // Across: the texts share what the other children leave, by their one-line widths.
    std::vector<float> widths(entries.size());
    std::vector<bool> isText(entries.size());
    // The count is raised to at least 1 before subtracting, since an unsigned 0 - 1 would wrap to
    // a huge number of gaps.
    float fixed = group.spacing * static_cast<float>(std::max<size_t>(entries.size(), 1) - 1);
    float natural = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // A child with an enabled group is measured as a group, even if it also has text.
        const auto line = groupOn(*e.child) ? std::nullopt : measure_(*e.child, 0);
        isText[i] = line.has_value();
        if (line) {
            widths[i] = std::max(authoredSize(*e.rect, inner).x, line->x);
            natural += widths[i];
        } else {
            widths[i] = preferredSize(*e.child, *e.rect, inner, nullptr).x;
            fixed += widths[i];
        }
    }
    const float room = inner.x - fixed;
    // With 300 inside and 100 fixed, texts of 150 and 250 share 200 as 75 and 125. Texts that fit
    // keep their widths, and an infinite row never shrinks them. If the fixed children leave
    // nothing, the texts get zero width.
    if (std::isfinite(inner.x) && natural > room && natural > 0) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (isText[i])
                widths[i] = std::max(0.0f, room) * widths[i] / natural;
        }
    }
    // Heights come last because a text narrowed above may need more lines.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].size = preferredSize(*entries[i].child, *entries[i].rect, inner, &widths[i]);
    return entries;
}

// Heights of 20 and 30 with spacing 5 and padding 10 give 75 for a vertical group. Without
// children only the padding remains.
Vec2 LayoutGroupArithmetic::contentSize(const UiLayoutGroup& group, Vec2 size) {
    const bool vertical = group.direction == LayoutDirection::vertical;
    const std::vector<Entry> entries = sizeChildren(group, size);
    float along = 0, across = 0;
    for (const Entry& e : entries) {
        along += vertical ? e.size.y : e.size.x;
        across = std::max(across, vertical ? e.size.x : e.size.y);
    }
    if (!entries.empty())
        along += group.spacing * static_cast<float>(entries.size() - 1);
    const Vec2 content = vertical ? Vec2{across, along} : Vec2{along, across};
    return content + group.padding * 2;
}

Vec2 LayoutGroupArithmetic::fittedSize(const UiLayoutGroup& group, Vec2 size) {
    if (!group.fitWidth && !group.fitHeight)
        return size;
    // Only the measuring box is changed; an axis that is not fitted returns its original size.
    Vec2 probe = size;
    // A row that fits its width takes its texts' natural widths.
    if (group.fitWidth && group.direction == LayoutDirection::horizontal)
        probe.x = std::numeric_limits<float>::infinity();
    const Vec2 content = contentSize(group, probe);
    return {group.fitWidth ? content.x : size.x, group.fitHeight ? content.y : size.y};
}

std::vector<LayoutGroupArithmetic::Slot> LayoutGroupArithmetic::place(const UiLayoutGroup& group,
                                                                      Vec2 min, Vec2 size) {
    const std::vector<Entry> entries = sizeChildren(group, size);
    const Vec2 inner = size - group.padding * 2;
    const float align = alignmentFactor(group.childAlignment);
    const float left = min.x + group.padding.x;
    // y grows upwards, so stacking starts at the top edge and each slot's min is its lower left
    // corner.
    const float top = min.y + size.y - group.padding.y;
    // Children that do not fill the group along the stack sit where the alignment says.
    float content = 0;
    for (const Entry& e : entries)
        content += group.direction == LayoutDirection::vertical ? e.size.y : e.size.x;
    if (!entries.empty())
        content += group.spacing * static_cast<float>(entries.size() - 1);
    const float room = group.direction == LayoutDirection::vertical ? inner.y : inner.x;
    std::vector<Slot> slots;
    // Room of 300 with content of 200 starts at 50 when centred. Content that is too long starts
    // at 0 whatever the alignment and runs past the far end.
    float cursor = std::max(0.0f, room - content) * align;
    for (const Entry& e : entries) {
        Slot slot{e.child, {}, e.size};
        if (group.direction == LayoutDirection::vertical) {
            if (group.stretchChildren)
                slot.size.x = inner.x;
            // The same factor also aligns across the stack, so start means left here and top in a
            // row.
            slot.min = {left + (inner.x - slot.size.x) * align, top - cursor - slot.size.y};
            cursor += slot.size.y + group.spacing;
        } else {
            // Stretching a row changes only the height of the slot; the widths shared out by
            // sizeChildren stay.
            if (group.stretchChildren)
                slot.size.y = inner.y;
            // With top 200, inner height 100 and a child of 40, start gives 160 and end gives 100,
            // the bottom of the padded box.
            slot.min = {left + cursor, top - slot.size.y - (inner.y - slot.size.y) * align};
            cursor += slot.size.x + group.spacing;
        }
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace tl
