/*
 * Reads a content file of clips into a shared, read-only set and finds clips in it by name.
 */
#include "platform/animation/clip_set.h"

#include "platform/animation/clip_reading.h"

namespace tl {

std::shared_ptr<const ClipSet> ClipSet::read(const ContentDocument& document) {
    const ContentNode root = document.root();
    root.allowFields({"clips"});
    auto set = std::make_shared<ClipSet>();
    set->file_ = document.file();
    for (const ContentNode& entry : root["clips"].items(1)) {
        AnimationClip clip = readClip(entry);
        // Only the clips before this entry are in the set yet, so the fault falls on the second of
        // two equal names.
        if (set->find(clip.name))
            entry["name"].fail("expected a name of its own, not a second clip \"" + clip.name +
                               "\"");
        set->clips_.push_back(std::move(clip));
    }
    return set;
}

const AnimationClip* ClipSet::find(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        // The pointer leads into clips_, so whoever keeps it must keep the set alive as well, as
        // ClipState does.
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

}  // namespace tl
