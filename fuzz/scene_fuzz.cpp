// A scene or template file on any bytes, built with every component type of the game: its
// objects (inactive, so no component runs), or a content error naming a file. Included files
// and templates it names come from the game's content.

#include "app/engine_systems.h"
#include "app/game_start.h"
#include "fuzz_check.h"
#include "fuzz_content.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/world.h"
#include "tramloop_source_dir.h"

namespace {

constexpr const char* kFile = "scenes/fuzz.json";

tl::World& sharedWorld() {
    static tl::World& world = []() -> tl::World& {
        tl::Log::setSink([](tl::LogLevel, std::string_view) {});
        static tl::World shared;
        const std::filesystem::path content = TRAMLOOP_SOURCE_DIR "/content";
        shared.setContentDirectory(content);
        tl::installHeadlessSystems(shared, content);
        tl::registerGameComponents();
        return shared;
    }();
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    tl::World& world = sharedWorld();
    // Each input starts from the default layers, as a scene load of its own would.
    world.layers() = tl::LayerTable();
    tl::GameObject& staging = world.createObject("fuzz");
    staging.setActive(false);
    const auto error =
        tl::fuzz::readAsContent(kFile, data, size, [&](const tl::ContentDocument& document) {
            for (tl::GameObject* root : tl::SceneBuilder(world, kFile).build(document, &staging))
                require(root->parent() == &staging, "roots are built under the staging object");
        });
    require(!error || !error->file().empty(), "an error names a file");
    world.destroy(staging);
    world.step(0);
    return 0;
}
