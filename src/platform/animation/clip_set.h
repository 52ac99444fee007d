#pragma once
// A content file of clips ({ "clips": [ ... ] }, see clip_reading.h), read and checked once and
// shared by every clip player and animator that names it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/content/content_document.h"

namespace tl {

class ClipSet {
  public:
    // Clip names are unique within a file.
    static std::shared_ptr<const ClipSet> read(const ContentDocument& document);

    const std::string& file() const { return file_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const AnimationClip* find(std::string_view name) const;

  private:
    std::string file_;
    std::vector<AnimationClip> clips_;
};

}  // namespace tl
