#pragma once
// The game's clips by name: every sound content file of a folder, synthesised once at load.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tl {

class SoundLibrary {
  public:
    // Loads every .json file of `folder`; the first bad file throws a ContentError.
    static SoundLibrary loadFolder(const std::filesystem::path& folder);

    // ---- lookup ---------------------------------------------------------------------------
    // The clip named `name`, or nothing.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace tl
