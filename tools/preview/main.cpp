// tramloop-preview: renders templates (optionally posed by a clip, with items attached to
// bones) to a PNG through the offscreen context, to look at models without running the game.
//
//   tramloop-preview [--content DIR] [--size WxH] [--yaw DEG] [--pitch DEG] [--zoom F]
//                    --out FILE.png
//                    --place TEMPLATE[@X,Y,Z[,YAW]] [--pose CLIPFILE:CLIP[@SECONDS]]
//                    [--attach TEMPLATE:BONE] ... [--focus X,Y,Z]
//
// --pose and --attach apply to the template placed last.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model_painter.h"
#include "platform/animation/animation_library.h"
#include "platform/scene/content_error.h"
#include "platform/scene/world.h"
#include "platform/window/graphics_context.h"
#include "posing.h"

namespace {

using namespace tl;

struct Placed {
    ModelNode tree;
    Vec3 position{};
    float yaw = 0;
};

struct Options {
    std::string content = TRAMLOOP_SOURCE_DIR "/content";
    std::string out;
    int width = 640;
    int height = 640;
    float yaw = 35;
    float pitch = 12;
    float zoom = 1;
    std::optional<Vec3> focus;  // looked at; the middle of everything when not given
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "tramloop-preview: %s\n"
                 "usage: tramloop-preview [--content DIR] [--size WxH] [--yaw DEG] [--pitch DEG]\n"
                 "       [--zoom F] [--focus X,Y,Z] --out FILE.png --place TEMPLATE[@X,Y,Z[,YAW]]\n"
                 "       [--pose CLIPFILE:CLIP[@SECONDS]] [--attach TEMPLATE:BONE] ...\n",
                 problem.c_str());
    std::exit(2);
}

float number(const std::string& text, const char* what) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        usage(std::string("not a number for ") + what + ": \"" + text + "\"");
    return value;
}

std::vector<float> numbers(const std::string& text, const char* what) {
    std::vector<float> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        out.push_back(number(text.substr(start, comma - start), what));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// "left<sep>right"; `right` is empty when `sep` is missing.
std::pair<std::string, std::string> split(const std::string& text, char sep) {
    const std::size_t at = text.rfind(sep);
    if (at == std::string::npos)
        return {text, ""};
    return {text.substr(0, at), text.substr(at + 1)};
}

Placed place(World& world, const std::string& argument) {
    const auto [path, where] = split(argument, '@');
    Placed placed{readModelTree(world, path)};
    if (!where.empty()) {
        const std::vector<float> v = numbers(where, "--place");
        if (v.size() != 3 && v.size() != 4)
            usage("--place takes X,Y,Z or X,Y,Z,YAW");
        placed.position = {v[0], v[1], v[2]};
        placed.yaw = v.size() == 4 ? v[3] : 0;
    }
    return placed;
}

void pose(World& world, AnimationLibrary& library, Placed& placed, const std::string& argument) {
    const auto [clipPart, time] = split(argument, '@');
    const auto [file, name] = split(clipPart, ':');
    const AnimationClip* clip = library.clipSet(world, file)->find(name);
    if (!clip)
        usage(file + " has no clip \"" + name + "\"");
    const float seconds = time.empty() ? 0 : number(time, "--pose");
    for (const std::string& target : applyPose(placed.tree, *clip, seconds))
        std::fprintf(stderr, "tramloop-preview: %s: no bone \"%s\"\n", name.c_str(),
                     target.c_str());
}

void attach(World& world, Placed& placed, const std::string& argument) {
    const auto [path, bone] = split(argument, ':');
    ModelNode* socket = placed.tree.findDescendant(bone);
    if (!socket)
        usage("no bone \"" + bone + "\" to attach " + path + " to");
    socket->children.push_back(readModelTree(world, path));
}

Mat4 rootPlacement(const Placed& placed) {
    return Mat4::trs(placed.position, Quat::euler({0, placed.yaw, 0}), {1, 1, 1});
}

int render(const Options& options, World& world, const std::vector<Placed>& scene) {
    ContextSettings settings;
    settings.kind = ContextKind::offscreen;
    settings.width = options.width;
    settings.height = options.height;
    ContextResult context = createGraphicsContext(settings);
    if (!context.context) {
        std::fprintf(stderr, "tramloop-preview: no offscreen context: %s\n", context.error.c_str());
        return 1;
    }
    RendererResult made = Renderer::create(*context.context);
    if (!made.renderer) {
        std::fprintf(stderr, "tramloop-preview: no renderer: %s\n", made.error.c_str());
        return 1;
    }
    Renderer& renderer = *made.renderer;
    ModelFiles files(world);
    ModelPainter painter(files, renderer);

    Bounds bounds;
    for (const Placed& placed : scene)
        measure(files, placed.tree, rootPlacement(placed), bounds);
    if (bounds.empty())
        bounds.add({});
    const float distance = std::max(bounds.radius(), 0.5f) * 2.6f / options.zoom;
    const Quat look = Quat::euler({-options.pitch, options.yaw, 0});
    const Vec3 focus = options.focus.value_or(bounds.centre());
    const Vec3 eye = focus + look.rotate({0, 0, distance});
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);

    renderer.beginFrame({0.99f, 0.86f, 0.68f, 1});  // warm evening sky
    renderer.setCamera(Mat4::lookAt(eye, focus, {0, 1, 0}),
                       Mat4::perspective(40, aspect, 0.1f, distance * 4));
    renderer.setLighting(Lighting{});
    for (const Placed& placed : scene) {
        renderer.drawShadow({placed.position.x, bounds.low.y + 0.01f, placed.position.z},
                            std::max(0.6f, bounds.radius() * 0.25f), 0.35f);
        painter.draw(placed.tree, rootPlacement(placed));
    }
    renderer.endFrame();
    return renderer.saveScreenshot(options.out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    World world;
    AnimationLibrary library;
    std::vector<Placed> scene;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& flag = args[i];
            static const std::set<std::string> known = {
                "--content", "--out",   "--size",  "--yaw",  "--pitch",
                "--zoom",    "--focus", "--place", "--pose", "--attach"};
            if (!known.count(flag))
                usage("unknown option " + flag);
            if (i + 1 >= args.size())
                usage(flag + " needs a value");
            const std::string& value = args[++i];
            if (flag == "--content") {
                options.content = value;
            } else if (flag == "--out") {
                options.out = value;
            } else if (flag == "--size") {
                const auto [w, h] = split(value, 'x');
                options.width = static_cast<int>(number(w, "--size"));
                options.height = static_cast<int>(number(h, "--size"));
                if (options.width < 16 || options.height < 16 || options.width > 4096 ||
                    options.height > 4096)
                    usage("--size must be from 16x16 to 4096x4096");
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
                scene.push_back(place(world, value));
            } else {  // --pose or --attach
                if (scene.empty())
                    usage(flag + " follows a --place");
                if (flag == "--pose")
                    pose(world, library, scene.back(), value);
                else
                    attach(world, scene.back(), value);
            }
        }
        if (options.out.empty() || scene.empty())
            usage("needs --out and at least one --place");
        return render(options, world, scene);
    } catch (const ContentError& error) {
        std::fprintf(stderr, "tramloop-preview: %s\n", error.what());
        return 2;
    }
}
