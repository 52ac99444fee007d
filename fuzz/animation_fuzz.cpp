// An animation file on any bytes, read both as a clip file and as an animator (whose clip files
// come from the game's content): the clips or the animator, or a content error naming a file.
// Clips have a positive length and unique names; an animator's entry state and transitions
// name states it has.

#include <cmath>

#include "fuzz_check.h"
#include "fuzz_content.h"
#include "platform/animation/animation_library.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_set.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "tramloop_source_dir.h"

namespace {

constexpr const char* kFile = "animation/fuzz.json";

void checkClips(const tl::ContentDocument& document) {
    using tl::fuzz::require;
    const auto set = tl::ClipSet::read(document);
    for (const tl::AnimationClip& clip : set->clips()) {
        require(std::isfinite(clip.length) && clip.length > 0, "clips have a positive length");
        require(set->find(clip.name) == &clip, "clip names are unique");
    }
}

void checkAnimator(const tl::ContentDocument& document, tl::World& world) {
    using tl::fuzz::require;
    // A fresh library each time, so clip files are read as the game reads them.
    tl::AnimationLibrary library;
    const auto animator = tl::AnimatorController::read(document, world, library);
    const auto states = static_cast<int>(animator->states().size());
    require(animator->entryState() >= 0 && animator->entryState() < states,
            "the entry state is a state");
    for (const tl::AnimatorTransition& transition : animator->transitions()) {
        require(transition.to >= 0 && transition.to < states, "a transition leads to a state");
        require(transition.from == tl::AnimatorTransition::kAnyState ||
                    (transition.from >= 0 && transition.from < states),
                "a transition leaves a state");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    static tl::World& world = []() -> tl::World& {
        tl::Log::setSink([](tl::LogLevel, std::string_view) {});
        static tl::World shared;
        shared.setContentDirectory(TRAMLOOP_SOURCE_DIR "/content");
        return shared;
    }();
    const auto clipError = tl::fuzz::readAsContent(kFile, data, size, checkClips);
    require(!clipError || clipError->file() == kFile, "a clip file's error names it");
    const auto animatorError = tl::fuzz::readAsContent(
        kFile, data, size, [](const tl::ContentDocument& d) { checkAnimator(d, world); });
    require(!animatorError || !animatorError->file().empty(), "an animator's error names a file");
    return 0;
}
