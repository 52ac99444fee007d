/*
 * Sets up the world that the art tests load templates into, without picture or sound, and lists
 * what there is to check. SetUp makes the component types known first, then adds the systems and
 * sets the content folder. File lists are relative to that folder, so their entries can be passed
 * straight back as content paths.
 */
#include "content_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "progression/ProgressionComponents.h"
#include "runner/RunnerComponents.h"
#include "track/TrackComponents.h"
#include "tramloop_source_dir.h"

namespace tl::test {

std::filesystem::path contentFolder() {
    const char* folder = std::getenv("TRAMLOOP_CONTENT");
    // The macro must be a string literal, since the compiler joins it to "/content".
    return folder ? folder : TRAMLOOP_SOURCE_DIR "/content";
}

void registerContentTypes() {
    registerAnimationComponents();
    registerRenderComponents();
    registerPhysicsComponents();
    registerRunnerComponents();
    registerProgressionComponents();
    registerAudioComponents();
    registerTrackComponents();
}

void ContentTest::SetUp() {
    registerContentTypes();
    animation = &world.addSystem<AnimationSystem>();
    RenderSystemOptions drawNothing;
    drawNothing.output = RenderOutput::none;
    world.addSystem<RenderSystem>(drawNothing);
    world.setContentDirectory(contentFolder());
    // Silent, for the sounds templates name (a tram's horn).
    world.addSystem<AudioSystem>(AudioDeviceOptions{.headless = true},
                                 SoundLibrary::loadFolder(contentFolder() / "sounds"));
}

std::vector<std::string> ContentTest::files(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = world.contentDirectory();
    // A missing folder throws here rather than giving an empty list.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory order is unspecified; sorting gives the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<const ClipSet> ContentTest::clips(const std::string& path) {
    return animation->library().clipSet(world, path);
}

namespace {

void collectPaths(const GameObject& object, const std::string& prefix,
                  std::vector<std::string>& out) {
    for (int i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        // The root's own name is left out, so rigs with differently named roots can be compared
        // path by path. Siblings of the same name give the same path twice.
        const std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        out.push_back(path);
        collectPaths(child, path, out);
    }
}

}  // namespace

std::vector<std::string> objectPaths(const GameObject& root) {
    std::vector<std::string> out;
    collectPaths(root, "", out);
    return out;
}

}  // namespace tl::test
