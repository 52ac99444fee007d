/*
 * Plays one clip at a time by name: play() picks the clip's ClipState and binds its curves to the
 * object, then advance() moves the playhead, fires the events it passes and writes the pose.
 * States are made on first use and not erased here, and map nodes stay put, so current_ and the
 * pointers from clip() hold as others are added. playCount_ lets advance() notice that an event
 * changed what plays.
 */
#include "platform/animation/clip_player.h"

#include <algorithm>

#include "platform/animation/animation_fields.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"

namespace tl {

void ClipState::setTime(float seconds) {
    // setTime(5) on a 2 second clip lands on 2, from where a loop wraps to 0 on its next advance.
    playhead_.reset(std::clamp(seconds, 0.0f, length()));
}

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& type) {
    type.field("clips", &ClipPlayer::clips)
        .field("playOnStart", &ClipPlayer::playOnStart)
        .field("realTime", &ClipPlayer::realTime)
        .operation("PlayClip", &ClipPlayer::PlayClip)
        .operation("StopClip", &ClipPlayer::StopClip);
}

ClipPlayer::Found ClipPlayer::findClip(std::string_view name) const {
    for (const auto& set : clips) {
        if (const AnimationClip* found = set ? set->find(name) : nullptr)
            return {set, found};
    }
    return {};
}

ClipState* ClipPlayer::clip(std::string_view name) {
    if (const auto it = states_.find(name); it != states_.end())
        return &it->second;
    Found found = findClip(name);
    if (!found.clip)
        return nullptr;
    // The state keeps the clip found now: later changes to clips do not reach a name already
    // looked up here, though hasClip() and length() search the files again.
    ClipState state(std::move(found.set), *found.clip);
    return &states_.emplace(std::string(name), std::move(state)).first->second;
}

bool ClipPlayer::hasClip(std::string_view name) const {
    return findClip(name).clip != nullptr;
}

float ClipPlayer::length(std::string_view name) const {
    const AnimationClip* found = findClip(name).clip;
    return found ? found->length : 0;
}

bool ClipPlayer::play(std::string_view name) {
    if (name.empty())
        return false;
    ClipState* next = clip(name);
    if (!next) {
        Log::warning(gameObject().path() + ": no clip named \"" + std::string(name) + "\"");
        return false;
    }
    if (next == current_ && next->playing_)
        return true;
    if (current_ && current_ != next) {
        current_->playing_ = false;
        current_->playhead_.reset(0);
    }
    // An ended clip sits at its length, where the next advance would end it again at once. A clip
    // set to a time short of its end begins there instead.
    if (!next->loop_ && next->time() >= next->length())
        next->playhead_.reset(0);
    next->playing_ = true;
    current_ = next;
    pose_ = PoseBinding(gameObject(), next->clip());
    ++playCount_;
    return true;
}

void ClipPlayer::stop() {
    if (!current_)
        return;
    current_->playing_ = false;
    current_->playhead_.reset(0);
    current_ = nullptr;
    pose_ = PoseBinding();
    ++playCount_;
}

std::string_view ClipPlayer::currentClipName() const {
    return current_ ? std::string_view(current_->name()) : std::string_view{};
}

void ClipPlayer::onStart() {
    if (!playOnStart.empty())
        play(playOnStart);
}

void ClipPlayer::advance(float seconds) {
    if (!isPlaying())
        return;
    ClipState& state = *current_;
    // An event may stop and replay this same clip, which leaves current_ as it was; the count
    // still differs.
    const std::uint64_t playing = playCount_;
    const auto result =
        state.playhead_.advance(seconds * state.speed_, state.length(), state.loop_,
                                state.clip().events, [&](const AnimationEvent& event) {
                                    fireEvent(event, "clip", state.name());
                                    // Stop here when the event played or stopped a clip, or hid or
                                    // destroyed us.
                                    return playCount_ == playing && isActiveAndEnabled();
                                });
    // current_ and pose_ may belong to another clip by now, so no pose is written for this one.
    if (result == Playhead::Result::interrupted)
        return;
    pose_.apply(state.time());
    // Cleared only after the pose at the full length is written, as advance() does nothing once
    // this is false.
    if (result == Playhead::Result::ended)
        state.playing_ = false;
}

}  // namespace tl
