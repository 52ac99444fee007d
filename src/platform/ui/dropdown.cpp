/*
 * Shows the chosen option in a box and, while open, a column of rows below it; one press both
 * closes the list and picks from it. pointerDown closes an open list and leaves closedByPress_ for
 * the click that follows, which opens the list only if that press did not close it. refreshLook
 * stores the usable state that draw dims by, and shuts the list when the control becomes unusable.
 */
#include "platform/ui/dropdown.h"

#include <cmath>

#include "platform/scene/field_traits.h"
#include "platform/ui/ui_paint.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

constexpr float kPadding = 10;

}  // namespace

void Dropdown::describe(TypeBuilder<Dropdown>& type) {
    type.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("interactable", &Dropdown::interactable)
        .field("backgroundColor", &Dropdown::backgroundColor)
        .field("listColor", &Dropdown::listColor)
        .field("itemHeight", &Dropdown::itemHeight);
    describeTextFields(type);
}

void Dropdown::setValue(int index) {
    if (index < 0 || index >= static_cast<int>(options.size()) || index == value)
        return;
    // Stored before the bindings run, so a binding that reads value sees the new index.
    value = index;
    callAll(onValueChanged, std::to_string(value));
}

void Dropdown::refreshLook(bool usable) {
    usable_ = usable;
    if (!usable)
        open_ = false;
}

void Dropdown::pointerDown(const UiRect& rect, Vec2 screen) {
    closedByPress_ = open_;
    if (!open_)
        return;
    open_ = false;
    const auto& placed = rect.placement();
    const Vec2 local = rect.toLocal(screen);
    // Rows start at the box's bottom edge and count downwards: with itemHeight 40, a press 95
    // units below gives floor(2.375), row 2. setValue ignores a row past the last option.
    const float below = placed.min.y - local.y;
    if (local.x < placed.min.x || local.x > placed.min.x + placed.size.x || below < 0 ||
        itemHeight <= 0)
        return;
    setValue(static_cast<int>(std::floor(below / itemHeight)));
}

void Dropdown::click() {
    if (!closedByPress_ && interactable && !options.empty())
        open_ = true;
    closedByPress_ = false;
}

void Dropdown::draw(UiDrawContext& context, const UiRect& rect) {
    const auto& placed = rect.placement();
    const Affine2D& m = placed.toScreen;
    const float dim = usable_ ? 1.0f : 0.5f;
    paintBox(context, m, placed.min, placed.min + placed.size, withAlphaTimes(backgroundColor, dim),
             "shape:rounded");
    // With no options or an index out of range, the box is drawn without a caption.
    if (value < 0 || value >= static_cast<int>(options.size()))
        return;
    caption_.draw(context, m, placed.min + Vec2{kPadding, 0}, placed.size - Vec2{2 * kPadding, 0},
                  options[static_cast<size_t>(value)], lineStyle(textColor), {1, 1, 1, dim});
}

void Dropdown::drawList(UiDrawContext& context, const UiRect& rect) {
    if (!open_)
        return;
    const auto& placed = rect.placement();
    const Affine2D& m = placed.toScreen;
    rows_.resize(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        // Must match the hit test in pointerDown: row i spans from i to i + 1 item heights below
        // the box.
        const float top = placed.min.y - itemHeight * static_cast<float>(i);
        const Vec2 lo{placed.min.x, top - itemHeight};
        const bool chosen = static_cast<int>(i) == value;
        const Color row = chosen ? multiply(listColor, {0.85f, 0.85f, 0.85f, 1}) : listColor;
        paintBox(context, m, lo, {lo.x + placed.size.x, top}, row);
        rows_[i].draw(context, m, lo + Vec2{kPadding, 0},
                      {placed.size.x - 2 * kPadding, itemHeight}, options[i], lineStyle(textColor),
                      {1, 1, 1, 1});
    }
}

}  // namespace tl
