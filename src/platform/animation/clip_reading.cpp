#include "platform/animation/clip_reading.h"

#include <algorithm>

#include "platform/animation/content_object.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace tl {
namespace {

// Sets the curve's property from "position", "rotation", "scale" or "Type.field".
void readProperty(const std::string& text, PoseCurve& curve, FieldReader& reader) {
    if (text == "position") {
        curve.property = PoseProperty::position;
        return;
    }
    if (text == "rotation") {
        curve.property = PoseProperty::rotation;
        return;
    }
    if (text == "scale") {
        curve.property = PoseProperty::scale;
        return;
    }
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        reader.fail("expected position, rotation, scale or Type.field, not \"" + text + "\"");
    curve.property = PoseProperty::field;
    curve.componentType = text.substr(0, dot);
    curve.field = text.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::instance().find(curve.componentType);
    if (!type)
        reader.fail("unknown component type \"" + curve.componentType + "\"");
    if (!type->fields().find(curve.field))
        reader.fail(curve.componentType + " has no field \"" + curve.field + "\"");
}

Keyframe readKey(const nlohmann::json& value, const PoseCurve& curve, float length,
                 FieldReader& reader) {
    if (!value.is_array() || value.size() != 2)
        reader.fail("expected a key [time, value]");
    Keyframe key;
    {
        FieldReader::Scope scope(reader, "time");
        FieldTraits<float>::read(value[0], key.time, reader);
        if (!(key.time >= 0 && key.time <= length))
            reader.fail("key time outside the clip (0 to " + std::to_string(length) + ")");
    }
    FieldReader::Scope scope(reader, "value");
    if (curve.property == PoseProperty::field) {
        FieldTraits<float>::read(value[1], key.value.x, reader);
    } else {
        if (!value[1].is_array())
            reader.fail("expected [x, y, z]");
        FieldTraits<Vec3>::read(value[1], key.value, reader);
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(key.value[i]))
            reader.fail("expected finite numbers");
    }
    return key;
}

PoseCurve readCurve(const nlohmann::json& value, float length, FieldReader& reader) {
    const ContentObject object(value, reader, {"target", "property", "interpolation", "keys"});
    PoseCurve curve;
    curve.target = object.text("target", "");
    {
        FieldReader::Scope scope(reader, "property");
        readProperty(object.requiredText("property"), curve, reader);
    }
    const std::string interpolation = object.text("interpolation", "linear");
    if (interpolation == "smooth") {
        curve.interpolation = Interpolation::smooth;
    } else if (interpolation != "linear") {
        FieldReader::Scope scope(reader, "interpolation");
        reader.fail("expected linear or smooth");
    }
    const nlohmann::json& keys = object.list("keys");
    FieldReader::Scope scope(reader, "keys");
    if (keys.empty())
        reader.fail("a curve needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
        curve.keys.push_back(readKey(keys[i], curve, length, reader));
        if (i > 0 && curve.keys[i].time <= curve.keys[i - 1].time)
            reader.fail("key times must increase");
    }
    return curve;
}

}  // namespace

std::vector<AnimationEvent> readEvents(const nlohmann::json& list, float length,
                                       FieldReader& reader) {
    std::vector<AnimationEvent> events;
    for (size_t i = 0; i < list.size(); ++i) {
        FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
        const ContentObject object(list[i], reader, {"time", "operation", "argument"});
        AnimationEvent event;
        event.time = object.requiredNumber("time");
        if (!(event.time >= 0 && event.time <= length)) {
            FieldReader::Scope scope(reader, "time");
            reader.fail("event time outside the clip (0 to " + std::to_string(length) + ")");
        }
        event.operation = object.requiredText("operation");
        event.argument = object.text("argument", "");
        events.push_back(std::move(event));
    }
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return events;
}

AnimationClip readClip(const nlohmann::json& value, FieldReader& reader) {
    const ContentObject object(value, reader, {"name", "length", "loop", "events", "curves"});
    AnimationClip clip;
    clip.file = reader.file();
    clip.name = object.requiredText("name");
    clip.length = object.requiredNumber("length");
    if (clip.length <= 0) {
        FieldReader::Scope scope(reader, "length");
        reader.fail("a clip lasts longer than 0 seconds");
    }
    clip.loop = object.flag("loop", false);
    {
        const nlohmann::json& events = object.list("events");
        FieldReader::Scope scope(reader, "events");
        clip.events = readEvents(events, clip.length, reader);
    }
    const nlohmann::json& curves = object.list("curves");
    FieldReader::Scope scope(reader, "curves");
    for (size_t i = 0; i < curves.size(); ++i) {
        FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
        clip.curves.push_back(readCurve(curves[i], clip.length, reader));
    }
    return clip;
}

}  // namespace tl
