/*
 * Turns content nodes into clips, checking them on the way. readClip() reads the length first,
 * since it bounds the event and key times, and passes it to readEvents() and readCurve().
 * readCurve() settles the property before it calls readKey(), because the shape and limits of a
 * key's value depend on it. The code after a failed check relies on expected() and fail() not
 * returning.
 */
#include "platform/animation/clip_reading.h"

#include <algorithm>

#include "platform/content/content_limits.h"
#include "platform/scene/type_registry.h"

namespace tl {
namespace {

constexpr float kLongestClip = 3600;  // seconds

// Sets the curve's property from "position", "rotation", "scale" or "Type.field".
void readProperty(const ContentNode& field, PoseCurve& curve) {
    const std::string text = field.name();
    for (const auto& [name, property] :
         {std::pair{"position", PoseProperty::position},
          std::pair{"rotation", PoseProperty::rotation}, std::pair{"scale", PoseProperty::scale}}) {
        if (text == name) {
            curve.property = property;
            return;
        }
    }
    // The first dot splits the text: "Image.fillAmount" gives the type "Image" and the field
    // "fillAmount". "Image", ".fillAmount" and "Image." are refused, as one half would be missing.
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        field.expected("position, rotation, scale or Type.field");
    curve.property = PoseProperty::field;
    curve.componentType = text.substr(0, dot);
    curve.field = text.substr(dot + 1);
    // Type and field are looked up while reading, so a misspelt name is a fault of the file.
    // Whether the animated object has such a component is settled later, by PoseBinding.
    const ComponentType* type = ComponentRegistry::instance().find(curve.componentType);
    if (!type)
        field.expected("Type.field of a component type, and there is no type \"" +
                       curve.componentType + "\"");
    if (!type->fields().find(curve.field))
        field.expected("Type.field of a field of " + curve.componentType);
}

// The range of a key's values: where parts may be placed, turned and scaled.
float valueLimit(PoseProperty property) {
    switch (property) {
        case PoseProperty::position:
            return content_limits::kPosition;
        case PoseProperty::rotation:
            return content_limits::kDegrees;
        case PoseProperty::scale:
            return content_limits::kScale;
        case PoseProperty::field:
            break;
    }
    // A field's own range is not known here, so its values are held only to what a float can
    // store.
    return std::numeric_limits<float>::max();
}

// Needs curve.property to be set. For a rotation, [1, [-30, 0, 0]] gives time 1 and value (-30, 0,
// 0); for a field, [2, 1] gives time 2 and value.x = 1, and x is the part that
// PoseBinding::apply() hands to the field.
Keyframe readKey(const ContentNode& value, const PoseCurve& curve, float length) {
    if (!value.isList() || value.value().items().size() != 2)
        value.expected("a key [time, value]");
    const std::vector<ContentNode> parts = value.items();
    Keyframe key;
    key.time = parts[0].under(value, ".time").number(0, length);
    const ContentNode written = parts[1].under(value, ".value");
    const float limit = valueLimit(curve.property);
    if (curve.property == PoseProperty::field) {
        key.value.x = written.number(-limit, limit);
        return key;
    }
    if (!written.isList() || written.value().items().size() != 3)
        written.expected("[x, y, z]");
    const std::vector<ContentNode> axes = written.items();
    for (int i = 0; i < 3; ++i)
        key.value[i] = axes[static_cast<size_t>(i)].number(-limit, limit);
    return key;
}

PoseCurve readCurve(const ContentNode& value, float length) {
    value.allowFields({"target", "property", "interpolation", "keys"});
    PoseCurve curve;
    curve.target = value["target"].text("");
    readProperty(value["property"], curve);
    curve.interpolation = value["interpolation"].choice(
        {{"linear", Interpolation::linear}, {"smooth", Interpolation::smooth}},
        Interpolation::linear);
    const std::vector<ContentNode> keys = value["keys"].items(1);
    for (size_t i = 0; i < keys.size(); ++i) {
        curve.keys.push_back(readKey(keys[i], curve, length));
        // Equal times are refused too: with keys at 0, 1 and 1 the third one fails.
        if (i > 0 && curve.keys[i].time <= curve.keys[i - 1].time)
            keys[i].fail("expected key times that increase");
    }
    return curve;
}

}  // namespace

// Playhead::fireBetween() stops at the first event later than its range, so it needs this order.
// With times 2, 1 and a range up to 1 it would stop at the 2 and miss the event at 1.
void sortEvents(std::vector<AnimationEvent>& events) {
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::vector<AnimationEvent> readEvents(const ContentNode& list, float length) {
    std::vector<AnimationEvent> events;
    for (const ContentNode& entry : list.optionalItems()) {
        entry.allowFields({"time", "operation", "argument"});
        AnimationEvent event;
        // An event may sit exactly at the end of the clip. With a length of 0, as an empty state
        // has, 0 is the only time in range.
        event.time = entry["time"].number(0, length);
        const ContentNode operation = entry["operation"];
        event.operation = operation.name();
        event.argument = entry["argument"].text("");
        // The event takes along the file and path of its operation field, not those of the whole
        // entry.
        event.file = operation.file();
        event.field = operation.path();
        events.push_back(std::move(event));
    }
    sortEvents(events);
    return events;
}

AnimationClip readClip(const ContentNode& value) {
    value.allowFields({"name", "length", "loop", "events", "curves"});
    AnimationClip clip;
    clip.file = value.file();
    clip.name = value["name"].name();
    const ContentNode length = value["length"];
    clip.length = length.number(0, kLongestClip);
    // The range above lets 0 through, so it is refused here; ClipState::normalizedTime() divides
    // by the length.
    if (clip.length <= 0)
        length.expected("a length of more than 0 seconds");
    clip.loop = value["loop"].flag(false);
    clip.events = readEvents(value["events"], clip.length);
    for (const ContentNode& curve : value["curves"].optionalItems())
        clip.curves.push_back(readCurve(curve, clip.length));
    return clip;
}

}  // namespace tl
