/*
 * Loads a folder's .json sound files into a map from clip name to shared clip, which find and
 * names then read. An exception from one file leaves loadFolder at once and drops the clips loaded
 * so far.
 */
#include "platform/audio/sound_library.h"

#include <system_error>

#include "platform/audio/sound_file.h"
#include "platform/content/content_error.h"

namespace tl {

SoundLibrary SoundLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports a missing folder as false instead of throwing a
    // filesystem_error, so the caller gets a ContentError.
    if (!std::filesystem::is_directory(folder, error)) {
        throw ContentError(folder.string(), "", "expected a folder of sound files");
    }
    SoundLibrary library;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        auto clip = std::make_shared<const AudioClip>(loadSoundFile(entry.path()));
        // std::move is only a cast, so clip->name() is still valid whichever argument is evaluated
        // first.
        library.clips_.emplace(clip->name(), std::move(clip));
    }
    return library;
}

std::shared_ptr<const AudioClip> SoundLibrary::find(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, without building a string.
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> result;
    for (const auto& [name, clip] : clips_)
        result.push_back(name);
    return result;
}

}  // namespace tl
