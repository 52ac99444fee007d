#pragma once
// A layout group stacks the rectangles of its active children one after the other, top to
// bottom or left to right, so that a text that wraps to more lines pushes the ones after it
// instead of running into them. Content fields (named "LayoutGroup"):
//   direction       "vertical" (top to bottom, default) or "horizontal" (left to right)
//   spacing         reference units between two children (0)
//   padding         [x, y]: room kept inside the group at the left and right, top and bottom
//   childAlignment  "start", "center" (default) or "end": where a child that does not fill the
//                   group across the stacking direction sits, and where the stack sits when it
//                   is shorter than the group (start is left or top)
//   stretchChildren children fill the group across the stacking direction (true)
//   fitWidth, fitHeight  the group's own size follows its content (false, false)
//
// A child's size along the stack is its preferred size: a text's lines at the width it gets (at
// least the child's own size), a fitting group's content, or else the child's own size (its
// anchors within the group's inner box plus sizeDelta). In a horizontal group the texts share
// the room the other children leave, in proportion to their one-line widths, and wrap when it is
// short. The children's own anchors and positions are ignored while the group places them; a
// child whose rectangle says ignoreLayout keeps them and is not stacked.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class GameObject;
class UiRect;

enum class LayoutDirection { vertical, horizontal };
enum class LayoutAlignment { start, center, end };

class UiLayoutGroup : public Component {
  public:
    static constexpr std::string_view kTypeName = "LayoutGroup";
    static void describe(TypeBuilder<UiLayoutGroup>& type);

    // ---- editor values --------------------------------------------------------------------
    LayoutDirection direction = LayoutDirection::vertical;
    float spacing = 0;
    Vec2 padding{0, 0};
    LayoutAlignment childAlignment = LayoutAlignment::center;
    bool stretchChildren = true;
    bool fitWidth = false;
    bool fitHeight = false;
};

// The layout arithmetic, apart from the UI system so that it can be tested on its own. Sizes
// and places are in reference units, in the group's own space (y up).
class LayoutGroupArithmetic {
  public:
    // The lines of a child's text wrapped at `width` (0: unbounded), reference units; none for
    // a child that shows no text.
    using MeasureText = std::function<std::optional<Vec2>(GameObject& child, float width)>;

    explicit LayoutGroupArithmetic(MeasureText measure) : measure_(std::move(measure)) {}

    struct Slot {
        GameObject* child = nullptr;
        Vec2 min, size;
    };
    // Where each active child of `group` with a rectangle goes inside the group's rectangle.
    std::vector<Slot> place(const UiLayoutGroup& group, Vec2 min, Vec2 size);
    // The group's size when it is `size` big before fitting: the fitted axes follow the content.
    Vec2 fittedSize(const UiLayoutGroup& group, Vec2 size);

  private:
    struct Entry {
        GameObject* child;
        UiRect* rect;
        Vec2 size;
    };
    // The children with their sizes for a group of `size`.
    std::vector<Entry> sizeChildren(const UiLayoutGroup& group, Vec2 size);
    // The child's size when it gets `width` (its own width when not given) in a box of `inner`.
    Vec2 preferredSize(GameObject& child, UiRect& rect, Vec2 inner, const float* width);
    Vec2 contentSize(const UiLayoutGroup& group, Vec2 size);

    MeasureText measure_;
};

}  // namespace tl
