#pragma once
// The states and transitions of a state-machine animator, read from a content file:
//
//   { "clipFiles": ["animation/dialog_clips.json"],
//     "entry": "Hidden",
//     "states": [ { "name": "Hidden", "clip": "dialog_hidden" },
//                 { "name": "Open", "clip": "dialog_open", "speed": 1, "loop": false,
//                   "events": [ { "time": 0, "operation": "PlaySound", "argument": "open" } ] },
//                 { "name": "Idle" } ],
//     "transitions": [ { "trigger": "TriOpen", "to": "Open" },
//                      { "from": "Open", "to": "Shown", "exitTime": 1 } ] }
//
// A state plays a clip from the clip files (its loop unless the state says otherwise), or none.
// Its events are the clip's plus its own. A transition with a trigger fires when the trigger is
// set, from its "from" state or, without "from", from any state (itself included: the state
// restarts). A transition without a trigger leaves its "from" state when the state's normalized
// time reaches "exitTime" (default 1: the end of the clip; loops count on past 1).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_set.h"
#include "platform/content/content_document.h"

namespace tl {

class AnimationLibrary;
class World;

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // none: an empty state of length 0
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    float length() const { return clip ? clip->length : 0; }
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::string trigger;  // empty: leaves at exit time
    float exitTime = 1;
};

class AnimatorController {
  public:
    // The clip files it names are loaded through `library` from the world's content folder.
    static std::shared_ptr<const AnimatorController> read(const ContentDocument& document,
                                                          World& world, AnimationLibrary& library);

    const std::string& file() const { return file_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int entryState() const { return entry_; }
    // The index of the named state, -1 when there is none.
    int findState(std::string_view name) const;
    bool usesTrigger(std::string_view trigger) const;

  private:
    std::string file_;
    std::vector<std::shared_ptr<const ClipSet>> clipSets_;  // keeps the states' clips alive
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int entry_ = 0;
};

}  // namespace tl
