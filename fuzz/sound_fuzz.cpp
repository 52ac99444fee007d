// A sound file on any bytes: its clip, synthesised, or a content error naming the file. What is
// accepted synthesises into finite samples of at most a minute.

#include <cmath>

#include "fuzz_check.h"
#include "fuzz_content.h"
#include "platform/audio/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    const auto error =
        tl::fuzz::readAsContent("sounds/Fuzz.json", data, size, [](const tl::ContentDocument& d) {
            const tl::AudioClip clip = tl::synthesize(tl::readSound(d));
            require(clip.name() == "Fuzz", "the clip is named by its file");
            require(clip.length() <= 60.5, "a clip lasts at most a minute");
            for (const float sample : clip.samples())
                require(std::isfinite(sample), "finite samples");
        });
    require(!error || error->file() == "sounds/Fuzz.json", "an error names the file");
    return 0;
}
