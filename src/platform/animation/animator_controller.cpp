#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/animation/animation_library.h"
#include "platform/animation/clip_reading.h"
#include "platform/animation/content_object.h"

namespace tl {
namespace {

int requireState(const AnimatorController& controller, const std::string& name,
                 FieldReader& reader) {
    const int index = controller.findState(name);
    if (index < 0)
        reader.fail("no state named \"" + name + "\"");
    return index;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::read(const nlohmann::json& document,
                                                                   FieldReader& reader,
                                                                   AnimationLibrary& library) {
    const ContentObject object(document, reader, {"clipFiles", "entry", "states", "transitions"});
    auto controller = std::make_shared<AnimatorController>();
    controller->file_ = reader.file();
    {
        const nlohmann::json& files = object.list("clipFiles");
        FieldReader::Scope scope(reader, "clipFiles");
        for (size_t i = 0; i < files.size(); ++i) {
            FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
            if (!files[i].is_string())
                reader.fail("expected a content path");
            controller->clipSets_.push_back(
                library.clipSet(reader.world(), files[i].get<std::string>()));
        }
    }
    const auto findClip = [&](const std::string& name) -> const AnimationClip* {
        for (const auto& set : controller->clipSets_) {
            if (const AnimationClip* clip = set->find(name))
                return clip;
        }
        return nullptr;
    };
    {
        const nlohmann::json& states = object.list("states");
        FieldReader::Scope scope(reader, "states");
        if (states.empty())
            reader.fail("an animator needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
            const ContentObject entry(states[i], reader,
                                      {"name", "clip", "speed", "loop", "events"});
            AnimatorState state;
            state.name = entry.requiredText("name");
            if (controller->findState(state.name) >= 0) {
                FieldReader::Scope field(reader, "name");
                reader.fail("a second state named \"" + state.name + "\"");
            }
            if (const std::string clip = entry.text("clip", ""); !clip.empty()) {
                state.clip = findClip(clip);
                if (!state.clip) {
                    FieldReader::Scope field(reader, "clip");
                    reader.fail("no clip named \"" + clip + "\" in the clip files");
                }
                state.events = state.clip->events;
            }
            state.speed = entry.number("speed", 1);
            if (state.speed < 0) {
                FieldReader::Scope field(reader, "speed");
                reader.fail("a speed is 0 or more");
            }
            state.loop = entry.flag("loop", state.clip && state.clip->loop);
            const nlohmann::json& events = entry.list("events");
            FieldReader::Scope field(reader, "events");
            for (AnimationEvent& event : readEvents(events, state.length(), reader))
                state.events.push_back(std::move(event));
            std::stable_sort(
                state.events.begin(), state.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            controller->states_.push_back(std::move(state));
        }
    }
    if (object.has("entry")) {
        FieldReader::Scope scope(reader, "entry");
        controller->entry_ = requireState(*controller, object.requiredText("entry"), reader);
    }
    const nlohmann::json& transitions = object.list("transitions");
    FieldReader::Scope scope(reader, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
        const ContentObject entry(transitions[i], reader, {"from", "to", "trigger", "exitTime"});
        AnimatorTransition transition;
        transition.trigger = entry.text("trigger", "");
        if (entry.has("from")) {
            FieldReader::Scope field(reader, "from");
            transition.from = requireState(*controller, entry.requiredText("from"), reader);
        } else if (transition.trigger.empty()) {
            reader.fail("a transition without a trigger needs a \"from\" state");
        }
        {
            FieldReader::Scope field(reader, "to");
            transition.to = requireState(*controller, entry.requiredText("to"), reader);
        }
        transition.exitTime = entry.number("exitTime", 1);
        if (entry.has("exitTime") && !transition.trigger.empty()) {
            FieldReader::Scope field(reader, "exitTime");
            reader.fail("a transition leaves on its trigger or at its exit time, not both");
        }
        if (transition.exitTime < 0) {
            FieldReader::Scope field(reader, "exitTime");
            reader.fail("an exit time is 0 or more");
        }
        controller->transitions_.push_back(std::move(transition));
    }
    return controller;
}

int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::usesTrigger(std::string_view trigger) const {
    return std::any_of(transitions_.begin(), transitions_.end(),
                       [&](const AnimatorTransition& t) { return t.trigger == trigger; });
}

}  // namespace tl
