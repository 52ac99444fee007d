/*
 * Builds an animator controller from a content document, checking it on the way. The order
 * matters: clip files come first because states look their clips up by name, and the states come
 * before the entry and the transitions, which turn state names into indices. Those indices point
 * into states_, so its order must not change afterwards. Clips are held by bare pointer, and the
 * controller's shared clip sets keep them alive.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <limits>

#include "platform/animation/animation_library.h"
#include "platform/animation/clip_reading.h"

namespace tl {
namespace {

constexpr float kFastest = 1000;  // times normal speed

int requireState(const AnimatorController& controller, const ContentNode& field) {
    const int index = controller.findState(field.name());
    if (index < 0)
        field.expected("the name of a state");
    return index;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::read(const ContentDocument& document,
                                                                   World& world,
                                                                   AnimationLibrary& library) {
    const ContentNode root = document.root();
    root.allowFields({"clipFiles", "entry", "states", "transitions"});
    auto controller = std::make_shared<AnimatorController>();
    controller->file_ = document.file();
    for (const ContentNode& file : root["clipFiles"].optionalItems())
        controller->clipSets_.push_back(library.clipSet(world, file.name()));
    // Searches the files in the order listed, so when two of them have a clip of the same name,
    // the first file's clip is used.
    const auto findClip = [&](const std::string& name) -> const AnimationClip* {
        for (const auto& set : controller->clipSets_) {
            if (const AnimationClip* clip = set->find(name))
                return clip;
        }
        return nullptr;
    };
    for (const ContentNode& entry : root["states"].items(1)) {
        entry.allowFields({"name", "clip", "speed", "loop", "events"});
        AnimatorState state;
        state.name = entry["name"].name();
        // Names must be unique because findState() stops at the first match, so a second state of
        // that name could not be reached.
        if (controller->findState(state.name) >= 0)
            entry["name"].fail("expected a name of its own, not a second state \"" + state.name +
                               "\"");
        // A state may have no clip: the field can be absent or empty, and state.clip then stays
        // unset.
        if (const ContentNode clip = entry["clip"]; clip.present() && !clip.text().empty()) {
            state.clip = findClip(clip.text());
            if (!state.clip)
                clip.expected("the name of a clip in the clip files");
            // Copied rather than shared, because the state's own events are added below and the
            // clip may serve other states.
            state.events = state.clip->events;
        }
        state.speed = entry["speed"].number(0, kFastest, 1);
        // The state's flag overrides the clip's; without one the clip decides, and a state with no
        // clip does not loop.
        state.loop = entry["loop"].flag(state.clip && state.clip->loop);
        for (AnimationEvent& event : readEvents(entry["events"], state.length()))
            state.events.push_back(std::move(event));
        // The two lists are joined end to end and need sorting: clip events at 0.2 and 0.8
        // followed by the state's at 0.5 become 0.2, 0.5, 0.8.
        sortEvents(state.events);
        controller->states_.push_back(std::move(state));
    }
    if (const ContentNode entry = root["entry"]; entry.present())
        controller->entry_ = requireState(*controller, entry);
    for (const ContentNode& entry : root["transitions"].optionalItems()) {
        entry.allowFields({"from", "to", "trigger", "exitTime"});
        AnimatorTransition transition;
        transition.trigger = entry["trigger"].text("");
        // Leaving out "from" is accepted only together with a trigger.
        if (const ContentNode from = entry["from"]; from.present())
            transition.from = requireState(*controller, from);
        else if (transition.trigger.empty())
            entry["from"].expected("a \"from\" state for a transition without a trigger");
        transition.to = requireState(*controller, entry["to"]);
        const ContentNode exitTime = entry["exitTime"];
        // Rejected even when the exit time equals the default of 1, since it is the field's
        // presence that counts.
        if (exitTime.present() && !transition.trigger.empty())
            exitTime.expected("a trigger or an exit time, not both");
        transition.exitTime = exitTime.number(0, std::numeric_limits<float>::max(), 1);
        controller->transitions_.push_back(std::move(transition));
    }
    return controller;
}

// Gives the index in states_, or -1 when no state has the name; read() relies on this both to
// refuse duplicates and to resolve references.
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
