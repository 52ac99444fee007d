#include "content_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/render/render_system.h"

namespace tl::test {

void ContentTest::SetUp() {
    registerAnimationComponents();
    registerRenderComponents();
    animation = &world.addSystem<AnimationSystem>();
    RenderSystemOptions drawNothing;
    drawNothing.output = RenderOutput::none;
    world.addSystem<RenderSystem>(drawNothing);
    const char* folder = std::getenv("TRAMLOOP_CONTENT");
    world.setContentDirectory(folder ? folder : TRAMLOOP_SOURCE_DIR "/content");
}

std::vector<std::string> ContentTest::files(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = world.contentDirectory();
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<const ClipSet> ContentTest::clips(const std::string& path) {
    return animation->library().clipSet(world, path);
}

}  // namespace tl::test
