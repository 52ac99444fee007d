// tramloop-preview: renders templates through the game's own scene and render path (copies of
// the templates, their clip players, MeshRenderers, a camera and a sun) to a PNG in an
// offscreen context, to look at models, poses, terrain blocks and whole scenes without running
// the game.
//
//   tramloop-preview [--content DIR] [--size WxH] [--yaw DEG] [--pitch DEG] [--zoom F]
//                    [--focus X,Y,Z] [--top] --out FILE.png
//                    --place TEMPLATE[@X,Y,Z[,YAW]] [--pose CLIP[@SECONDS]]
//                    [--attach TEMPLATE:BONE] ...
//                    --scene N [--pool FILE] [--columns K]
//
// --pose and --attach apply to the template placed last; --pose plays a clip of its clip player.
// A placed terrain block shows as it is laid fresh: its substitutes hidden. --scene lays the
// blocks of scene N of the pool (scenes/loading/pool_terrains.json) end to end, in K columns
// side by side (6) so a long scene fits a picture. --top looks straight down.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_error.h"
#include "platform/content/content_file.h"
#include "platform/physics/register_physics.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "scene_bounds.h"
#include "track/TerrainInformation.h"
#include "tramloop_source_dir.h"

namespace {

using namespace tl;

constexpr float kFrame = 1.0f / 60;

struct Options {
    std::string content = TRAMLOOP_SOURCE_DIR "/content";
    std::string out;
    int width = 640;
    int height = 640;
    float yaw = 35;
    float pitch = 12;
    float zoom = 1;
    std::optional<Vec3> focus;  // looked at; the middle of everything when not given
    bool top = false;
    std::string pool = "scenes/loading/pool_terrains.json";
    int columns = 6;
};

// Blocks this far apart sideways when a scene is laid in columns: a street with its buildings.
constexpr float kColumnSpacing = 90;

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "tramloop-preview: %s\n"
                 "usage: tramloop-preview [--content DIR] [--size WxH] [--yaw DEG] [--pitch DEG]\n"
                 "       [--zoom F] [--focus X,Y,Z] [--top] --out FILE.png\n"
                 "       --place TEMPLATE[@X,Y,Z[,YAW]] [--pose CLIP[@SECONDS]] [--attach "
                 "TEMPLATE:BONE] ...\n"
                 "       --scene N [--pool FILE] [--columns K]\n",
                 problem.c_str());
    std::exit(2);
}

float number(const std::string& text, const char* what) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        usage(std::string("not a number for ") + what + ": \"" + text + "\"");
    return value;
}

std::vector<float> numbers(const std::string& text, const char* what) {
    std::vector<float> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.push_back(number(text.substr(start, comma - start), what));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

// "left<sep>right"; `right` is empty when `sep` is missing.
std::pair<std::string, std::string> split(const std::string& text, char sep) {
    const std::size_t at = text.rfind(sep);
    if (at == std::string::npos)
        return {text, ""};
    return {text.substr(0, at), text.substr(at + 1)};
}

// A terrain block as the stream lays it fresh: what stands in for its displays stays hidden.
void showFresh(GameObject& placed) {
    TerrainInformation* block = placed.getComponent<TerrainInformation>();
    if (!block)
        return;
    block->GetStart();
    for (const ObjectRef& substitute : block->listInsteads) {
        if (substitute)
            substitute->setActive(false);
    }
}

GameObject& place(World& world, const std::string& argument) {
    const auto [path, where] = split(argument, '@');
    Vec3 position{};
    float yaw = 0;
    if (!where.empty()) {
        const std::vector<float> v = numbers(where, "--place");
        if (v.size() != 3 && v.size() != 4)
            usage("--place takes X,Y,Z or X,Y,Z,YAW");
        position = {v[0], v[1], v[2]};
        yaw = v.size() == 4 ? v[3] : 0;
    }
    GameObject& placed =
        world.instantiate(world.loadTemplate(path), position, Quat::euler({0, yaw, 0}));
    showFresh(placed);
    return placed;
}

// Scene `index` of the pool, its blocks end to end along z from 0, `columns` to a column.
std::vector<GameObject*> layScene(World& world, const Options& options, int index) {
    const ContentDocument pool = readContentFile(world.contentDirectory(), options.pool);
    std::vector<ContentNode> scenes;
    for (const ContentNode& object : pool.root()["objects"].optionalItems()) {
        for (const ContentNode& component : object["components"].optionalItems()) {
            if (component["type"].text("") == "CreatePoolTerrains")
                scenes = component["listSceneTerrain"].optionalItems();
        }
    }
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        usage("no scene " + std::to_string(index) + " in " + options.pool);
    std::vector<GameObject*> placed;
    float z = 0;
    int inColumn = 0;
    float x = 0;
    for (const ContentNode& code : scenes[static_cast<size_t>(index)]["listTerrain"].items()) {
        GameObject& block =
            world.instantiate(world.loadTemplate("templates/blocks/" + code.name() + ".json"));
        const TerrainInformation* information = block.getComponent<TerrainInformation>();
        const float length = information ? information->lengthTerrain : 0;
        block.transform().setPosition({x, 0, z + 0.5f * length});
        showFresh(block);
        placed.push_back(&block);
        z += length;
        if (++inColumn == options.columns) {
            inColumn = 0;
            z = 0;
            x += kColumnSpacing;
        }
    }
    return placed;
}

// Plays the clip from the given time and holds it there.
void pose(GameObject& placed, const std::string& argument) {
    const auto [name, time] = split(argument, '@');
    ClipPlayer* player = placed.getComponent<ClipPlayer>();
    if (!player)
        usage(placed.name() + " has no clip player to pose it");
    ClipState* clip = player->clip(name);
    if (!clip)
        usage(placed.name() + " has no clip \"" + name + "\"");
    clip->setTime(time.empty() ? 0 : number(time, "--pose"));
    clip->setSpeed(0);
    player->play(name);
}

void attach(World& world, GameObject& placed, const std::string& argument) {
    const auto [path, bone] = split(argument, ':');
    GameObject* socket = placed.findDescendant(bone);
    if (!socket)
        usage("no bone \"" + bone + "\" to attach " + path + " to");
    world.instantiate(world.loadTemplate(path), socket, Placement::local);
}

// A camera on a sphere around the focus, a warm sun from the front left, a blob shadow under
// every placed template.
void stage(World& world, const Options& options, const std::vector<GameObject*>& placed) {
    Bounds bounds;
    for (const GameObject* object : placed)
        measure(*object, bounds);
    if (bounds.empty())
        bounds.add({});
    for (GameObject* object : options.top ? std::vector<GameObject*>{} : placed) {
        BlobShadow& shadow = object->addComponent<BlobShadow>();
        Bounds own;
        measure(*object, own);
        shadow.size = own.empty() ? 1 : std::max(own.high.x - own.low.x, 1.0f) * 1.2f;
        shadow.opacity = 0.35f;
        shadow.groundHeight = bounds.low.y + 0.01f;
    }
    float distance = std::max(bounds.radius(), 0.5f) * 2.6f / options.zoom;
    if (options.top) {
        // From straight above the whole length and width fit the picture.
        const float halfTan = std::tan(20.0f * kPi / 180);  // the camera's 40 degrees
        const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
        const Vec3 extent = bounds.high - bounds.low;
        distance = (std::max(extent.z / 2 / halfTan, extent.x / 2 / (halfTan * aspect)) * 1.05f +
                    extent.y) /
                   options.zoom;
    }
    // From the top the forward axis points up the picture.
    const Quat orbit = options.top ? Quat::euler({-90, 180, 0}) * Quat::euler({0, 0, 0})
                                   : Quat::euler({-options.pitch, options.yaw, 0});
    const Vec3 focus = options.focus.value_or(bounds.centre());
    GameObject& eye = world.createObject("PreviewCamera");
    eye.transform().setLocalPosition(focus + orbit.rotate({0, 0, distance}));
    eye.transform().setLocalRotation(orbit * Quat::euler({0, 180, 0}));  // look back at the focus
    Camera& camera = eye.addComponent<Camera>();
    camera.fieldOfView = 40;
    camera.nearClip = 0.1f;
    camera.farClip = distance * 4;
    camera.clearColor = {0.99f, 0.86f, 0.68f, 1};  // warm evening sky
    GameObject& sun = world.createObject("PreviewSun");
    sun.transform().setLocalEulerAngles({55, -30, 0});
    sun.addComponent<DirectionalLight>();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The picture size is a setting of the render system, so it is read before the world.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--content")
            options.content = args[i + 1];
        if (args[i] == "--size") {
            const auto [w, h] = split(args[i + 1], 'x');
            const float width = number(w, "--size");
            const float height = number(h, "--size");
            // Checked before the conversion, which is undefined for numbers out of int's range.
            if (width < 16 || height < 16 || width > 4096 || height > 4096)
                usage("--size must be from 16x16 to 4096x4096");
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
        }
    }
    registerAnimationComponents();
    registerRenderComponents();
    registerPhysicsComponents();
    registerAudioComponents();
    registerGameComponents();
    World world;
    world.addSystem<AnimationSystem>();
    // Silent, for the sounds templates name (a tram's horn).
    world.addSystem<AudioSystem>(
        AudioDeviceOptions{.headless = true},
        SoundLibrary::loadFolder(std::filesystem::path(options.content) / "sounds"));
    RenderSystemOptions output;
    output.output = RenderOutput::offscreen;
    output.width = options.width;
    output.height = options.height;
    RenderSystem& render = world.addSystem<RenderSystem>(output);
    if (!render.draws()) {
        std::fprintf(stderr, "tramloop-preview: no offscreen picture could be made\n");
        return 1;
    }
    std::vector<GameObject*> placed;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& flag = args[i];
            static const std::set<std::string> known = {
                "--content", "--out",  "--size",   "--yaw", "--pitch", "--zoom", "--focus",
                "--place",   "--pose", "--attach", "--top", "--scene", "--pool", "--columns"};
            if (!known.count(flag))
                usage("unknown option " + flag);
            if (flag == "--top") {
                options.top = true;
                continue;
            }
            if (i + 1 >= args.size())
                usage(flag + " needs a value");
            const std::string& value = args[++i];
            if (flag == "--content") {
                options.content = value;
            } else if (flag == "--out") {
                options.out = value;
            } else if (flag == "--yaw") {
                options.yaw = number(value, "--yaw");
            } else if (flag == "--pitch") {
                options.pitch = number(value, "--pitch");
            } else if (flag == "--zoom") {
                options.zoom = number(value, "--zoom");
                if (!(options.zoom > 0))
                    usage("--zoom must be above 0");
            } else if (flag == "--focus") {
                const std::vector<float> v = numbers(value, "--focus");
                if (v.size() != 3)
                    usage("--focus takes X,Y,Z");
                options.focus = Vec3{v[0], v[1], v[2]};
            } else if (flag == "--place") {
                world.setContentDirectory(options.content);
                placed.push_back(&place(world, value));
            } else if (flag == "--pool") {
                options.pool = value;
            } else if (flag == "--columns") {
                const float columns = number(value, "--columns");
                if (columns < 1 || columns > 64)
                    usage("--columns must be from 1 to 64");
                options.columns = static_cast<int>(columns);
            } else if (flag == "--scene") {
                world.setContentDirectory(options.content);
                const float index = number(value, "--scene");
                if (index < 0 || index > 1000)
                    usage("--scene must be a scene index");
                for (GameObject* block : layScene(world, options, static_cast<int>(index)))
                    placed.push_back(block);
            } else if (flag == "--pose" || flag == "--attach") {
                if (placed.empty())
                    usage(flag + " follows a --place");
                if (flag == "--pose")
                    pose(*placed.back(), value);
                else
                    attach(world, *placed.back(), value);
            }
        }
        if (options.out.empty() || placed.empty())
            usage("needs --out and at least one --place or a --scene");
        world.step(kFrame);  // the clips take their poses
        stage(world, options, placed);
        world.step(kFrame);
    } catch (const ContentError& error) {
        std::fprintf(stderr, "tramloop-preview: %s\n", error.what());
        return 2;
    }
    return render.saveScreenshot(options.out) ? 0 : 1;
}
