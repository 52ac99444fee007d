/*
 * Turns a pointer position into a number between two limits and draws that number as a track, a
 * fill and a handle. A press or drag goes through follow, which maps the horizontal position to a
 * value and hands it to setValue; the SetValue operation joins at the same point with parsed text.
 * Both setters pass through constrained, but only setValue runs the bindings. Drawing reads the
 * stored value back through normalizedValue.
 */
#include "platform/ui/slider.h"

#include <cmath>
#include <sstream>

#include "platform/scene/field_traits.h"
#include "platform/ui/ui_paint.h"
#include "platform/ui/ui_rect.h"

namespace tl {

void Slider::describe(TypeBuilder<Slider>& type) {
    type.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("interactable", &Slider::interactable)
        .field("trackColor", &Slider::trackColor)
        .field("fillColor", &Slider::fillColor)
        .field("handleColor", &Slider::handleColor)
        .operation("SetValue", [](Slider& self, std::string_view argument) {
            // Text that does not begin with a number leaves the slider as it was, and no binding
            // runs.
            std::istringstream in{std::string(argument)};
            float v = 0;
            if (in >> v)
                self.setValue(v);
        });
}

float Slider::constrained(float v) const {
    // The limits may be given in reverse, and std::clamp needs its low bound first. NaN and both
    // infinities become the lower limit.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // Equal limits would divide by zero, so they give 0. Reversed limits still work: from 10 to 0,
    // a value of 7.5 gives -2.5 / -10 = 0.25.
    return range == 0 ? 0 : clamp01((constrained(value) - minValue) / range);
}

void Slider::setValueWithoutNotify(float v) {
    value = constrained(v);
}

void Slider::setValue(float v) {
    const float next = constrained(v);
    // The comparison uses the constrained number, so with whole numbers a drag from 3.1 to 3.4
    // stays at 3 and calls nothing.
    if (next == value)
        return;
    // Stored before the bindings run, so one that reads the slider sees the new value.
    value = next;
    std::ostringstream text;
    text << value;
    callAll(onValueChanged, text.str());
}

void Slider::follow(const UiRect& rect, Vec2 screen) {
    const auto& placed = rect.placement();
    const float width = placed.size.x;
    if (width <= 0)
        return;
    // With a left edge at 10 and a width of 200, a local x of 60 gives 0.25, which is 2 on a
    // slider from 0 to 8.
    const float t = clamp01((rect.toLocal(screen).x - placed.min.x) / width);
    setValue(lerp(minValue, maxValue, t));
}

void Slider::pointerDown(const UiRect& rect, Vec2 screen) {
    follow(rect, screen);
}

void Slider::pointerDrag(const UiRect& rect, Vec2 screen) {
    follow(rect, screen);
}

void Slider::draw(UiDrawContext& context, const UiRect& rect) {
    const auto& placed = rect.placement();
    const Affine2D& m = placed.toScreen;
    const Vec2 lo = placed.min, size = placed.size;
    const float dim = usable_ ? 1.0f : 0.5f;
    const float trackHeight = size.y * 0.3f;
    const float middle = lo.y + size.y * 0.5f;
    const float fillEnd = lo.x + size.x * normalizedValue();
    const float radius = size.y * 0.5f;
    paintBox(context, m, {lo.x, middle - trackHeight / 2},
             {lo.x + size.x, middle + trackHeight / 2}, withAlphaTimes(trackColor, dim));
    paintBox(context, m, {lo.x, middle - trackHeight / 2}, {fillEnd, middle + trackHeight / 2},
             withAlphaTimes(fillColor, dim));
    // The handle is centred on the end of the fill, so at either end of the range half of it
    // extends past the rectangle.
    paintBox(context, m, {fillEnd - radius, middle - radius}, {fillEnd + radius, middle + radius},
             withAlphaTimes(handleColor, dim), "shape:circle");
}

}  // namespace tl
