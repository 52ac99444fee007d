// Content that would crash or hang the game is a content error instead: paths naming what is not
// a regular file, nesting deep enough to overflow the stack, includes that fan out without bound,
// models of endless parts and numbers beyond what the engine can place or lay out.

#include "platform/content/content_limits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content_error.h"
#include "platform/content/content_file.h"
#include "platform/render/mesh_description.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/register_ui.h"

namespace tl::test {
namespace {

// Each test gets its own temporary content folder and world. The helpers turn a ContentError into
// its text, so that tests compare messages; an exception of another type escapes them and fails
// the test.
class ContentLimits : public ::testing::Test {
  protected:
    void SetUp() override {
        // The number cases below name Image, Text and UiRect components, which are UI types.
        registerUiComponents();
        world.setContentDirectory(folder.path());
    }
    void write(const std::string& path, const std::string& text) {
        // An ofstream doesn't create missing parent folders: it would fail silently and leave no
        // file. The stream is a temporary, so the text is flushed and closed before a load can
        // read it. An existing file is replaced.
        std::filesystem::create_directories((folder.path() / path).parent_path());
        std::ofstream(folder.path() / path) << text;
    }
    // The error loading the scene `path` gives ("" when it loads).
    std::string sceneError(const std::string& path) {
        try {
            world.loadScene(path);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Reads and parses one model by itself, with no scene or world involved. It gives "" when the
    // model is accepted.
    std::string modelError(const std::string& path) {
        try {
            MeshDescription::read(readContentFile(folder.path(), path));
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    // Declared before the world, so it is destroyed after it: the world never outlives its content
    // folder.
    TempDir folder;
    World world;
};

TEST_F(ContentLimits, PathsToFoldersFifosAndDevicesAreRefusedWithoutWaiting) {
    std::filesystem::create_directories(folder.path() / "models/folder.json");
    // Opening a FIFO to read blocks until something opens it to write, which nothing does here,
    // and /dev/zero never ends. The kind must therefore be found before opening or reading, or the
    // test would hang. The device is reached through a link, and the message must tell of the
    // link's target.
    ASSERT_EQ(::mkfifo((folder.path() / "models/fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() / "models/zero.json");
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"models/folder.json", "models/folder.json: expected a regular file, not a folder"},
        {"models/fifo.json", "models/fifo.json: expected a regular file, not a FIFO"},
        {"models/zero.json", "models/zero.json: expected a regular file, not a device"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modelError(c.path), c.error);
    // The same refusal, now reached through an include: the message names the included file and
    // not the scene.
    write("scenes/s.json", R"({"objects": [{"include": "models/fifo.json"}]})");
    EXPECT_EQ(sceneError("scenes/s.json"), "models/fifo.json: expected a regular file, not a FIFO");
}

// `inner` wrapped `times` times in `open` ... `close`.
std::string nest(const std::string& open, const std::string& inner, const std::string& close,
                 int times) {
    // For example, nest("[", "x", "]", 2) gives "[[x]]", and 0 times gives `inner` alone. It
    // loops, so the depth of the text costs the test no stack.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < times; ++i)
        text += close;
    return text;
}

TEST_F(ContentLimits, NestingTenThousandDeepIsRefusedBeforeAnythingIsBuilt) {
    // Each wrap opens an object and a list, so both files are some 20000 brackets deep, far past
    // the limit.
    write("models/deep.json", nest(R"({"parts": [)", R"({"shape": "box"})", "]}", 10000));
    write("scenes/deep.json",
          R"({"objects": [)" +
              nest(R"({"name": "A", "children": [)", R"({"name": "B"})", "]}", 10000) + "]}");
    // A find that isn't npos means the message holds this text somewhere; what stands around it is
    // left open.
    EXPECT_NE(modelError("models/deep.json").find("expected at most 128 levels of nested lists"),
              std::string::npos);
    EXPECT_NE(sceneError("scenes/deep.json").find("expected at most 128 levels of nested lists"),
              std::string::npos);
    // The refused scene must leave no root object behind.
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(ContentLimits, ObjectsNestedThroughIncludesStopAtTheObjectDepth) {
    // Each file nests 10 objects and includes the next one at the bottom: 16 files would nest
    // 160 objects, each file well within the nesting of one file.
    for (int file = 0; file < 16; ++file) {
        // File n includes file n + 1 in its innermost list, and f16 ends the chain. One file is 23
        // brackets deep (2 outside, 2 for each of 10 objects, 1 for the include), under the 128
        // allowed. At ten objects a file, the limit of 64 is passed in the seventh.
        const std::string next =
            R"({"include": "scenes/f)" + std::to_string(file + 1) + R"(.json"})";
        write("scenes/f" + std::to_string(file) + ".json",
              R"({"objects": [)" + nest(R"({"name": "L", "children": [)", next, "]}", 10) + "]}");
    }
    write("scenes/f16.json", R"({"objects": [{"name": "Bottom"}]})");
    EXPECT_NE(sceneError("scenes/f0.json").find("expected objects nested at most 64 deep"),
              std::string::npos);
}

TEST_F(ContentLimits, IncludesThatFanOutStopAtTheObjectCount) {
    // Each file includes the next ten times: 10^6 objects from six small files.
    for (int file = 0; file < 6; ++file) {
        std::string children;
        for (int copy = 0; copy < 10; ++copy) {
            // The comma goes before each entry but the first, which keeps the list valid JSON.
            children += std::string(copy ? ", " : "") + R"({"include": "scenes/fan)" +
                        std::to_string(file + 1) + R"(.json"})";
        }
        write("scenes/fan" + std::to_string(file) + ".json",
              R"({"objects": [{"name": "F", "children": [)" + children + "]}]}");
    }
    write("scenes/fan6.json", R"({"objects": [{"name": "Leaf"}]})");
    // The chain is only seven objects deep, so the depth limit of 64 doesn't step in and the count
    // has to stop the load.
    const std::string error = sceneError("scenes/fan0.json");
    EXPECT_NE(error.find("expected at most 50000 objects in one load"), std::string::npos) << error;
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(ContentLimits, AModelOfEndlessPartsStopsAtThePartCount) {
    std::string parts = R"({"parts": [)";
    // The <= writes one shape more than kModelParts, the smallest number over the limit. The
    // message below spells the limit out, so a change of the constant must be made there too.
    for (std::size_t i = 0; i <= content_limits::kModelParts; ++i)
        parts += std::string(i ? "," : "") + R"({"shape": "box"})";
    write("models/many.json", parts + "]}");
    EXPECT_NE(modelError("models/many.json").find("expected at most 10000 shapes in one model"),
              std::string::npos);
}

TEST_F(ContentLimits, NumbersBeyondWhatTheEngineCanPlaceOrLayOutAreRefused) {
    // Most values here are finite doubles. 1e308 and 1e39 are too big for a float, while 1e38 and
    // 1e30 would fit one and are refused by range alone. 1e400 is beyond a double, so the JSON
    // parser refuses it before any member is looked at, and its error has no objects[0] path.
    const struct {
        const char* members;
        const char* error;
    } cases[] = {
        {R"("position": [1e308, 0, 0])",
         "objects[0].position[0]: expected a number from -100000 to 100000, not 1e+308"},
        {R"("position": [1e400, 0, 0])", "expected JSON: number overflow"},
        {R"("scale": 1e39)", "objects[0].scale: expected a number from -10000 to 10000, not 1e+39"},
        {R"("rotation": [0, 0, -1e300])", "objects[0].rotation[2]: expected a number from"},
        {R"("components": [{"type": "Image", "color": [0, -0.5, 0]}])",
         "objects[0].components.Image.color[1]: expected a number from 0 to 1, not -0.5"},
        {R"("components": [{"type": "Text", "size": 1e308}])",
         "objects[0].components.Text.size: expected a number from 1 to 1000, not 1e+308"},
        {R"("components": [{"type": "Text", "bestFit": true, "maxSize": 1e30}])",
         "objects[0].components.Text.maxSize: expected a number from 1 to 1000"},
        {R"("components": [{"type": "UiRect", "sizeDelta": [1e38, 1]}])",
         "objects[0].components.UiRect.sizeDelta[0]: expected a number from -100000 to 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // Each case overwrites the same file, so a load must read it afresh: a kept copy would
        // repeat the error of the case before.
        write("scenes/s.json",
              std::string(R"({"objects": [{"name": "Page", )") + c.members + "}]}");
        EXPECT_NE(sceneError("scenes/s.json").find(c.error), std::string::npos)
            << sceneError("scenes/s.json");
    }
    // Models keep the range of scale too; the index in the message picks out the second axis.
    write("models/far.json", R"({"shape": "box", "scale": [1, 1e10, 1]})");
    EXPECT_NE(
        modelError("models/far.json").find("scale[1]: expected a number from -10000 to 10000"),
        std::string::npos);
}

}  // namespace
}  // namespace tl::test
