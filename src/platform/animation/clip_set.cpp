#include "platform/animation/clip_set.h"

#include "platform/animation/clip_reading.h"
#include "platform/animation/content_object.h"

namespace tl {

std::shared_ptr<const ClipSet> ClipSet::read(const nlohmann::json& document, FieldReader& reader) {
    const ContentObject object(document, reader, {"clips"});
    auto set = std::make_shared<ClipSet>();
    set->file_ = reader.file();
    const nlohmann::json& clips = object.list("clips");
    FieldReader::Scope scope(reader, "clips");
    if (clips.empty())
        reader.fail("a clip file holds at least one clip");
    for (size_t i = 0; i < clips.size(); ++i) {
        FieldReader::Scope item(reader, "[" + std::to_string(i) + "]");
        AnimationClip clip = readClip(clips[i], reader);
        if (set->find(clip.name)) {
            FieldReader::Scope name(reader, "name");
            reader.fail("a second clip named \"" + clip.name + "\"");
        }
        set->clips_.push_back(std::move(clip));
    }
    return set;
}

const AnimationClip* ClipSet::find(std::string_view name) const {
    for (const AnimationClip& clip : clips_) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

}  // namespace tl
