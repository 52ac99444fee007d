// The content reader's error table: a fault in any kind of content file (scene and interface
// layouts, templates, models, clips, animators, sounds, the translation table, sprites) names
// the file, the field path and what was wanted, in the one wording of every content error.
// Numbers out of range and the limits on size and nesting have tests of their own
// (content_limits_test.cpp).

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "localization/AllLanguagesReader.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/sound_file.h"
#include "platform/content/content_error.h"
#include "platform/content/content_file.h"
#include "platform/render/mesh_description.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/sprite_library.h"
#include "support/content_fixture.h"

namespace tl::test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// One row of the table: a small content folder and the error that loading it must raise. Files
// after the first matter when the first leads to them, by an include, a clip file list or a sprite
// name.
struct Fault {
    // Labels the row in the trace of a failed check and is compared with nothing.
    const char* what;
    Files files;         // written into an empty content folder; the first one is loaded
    // This need not be the file that was loaded. An animator that names a broken clip file is
    // reported under the clip file, and a missing include under the missing file. A scene that
    // names a broken sprite is reported under the scene, with the sprite's own error inside the
    // text.
    const char* file;    // the file the error names
    // Compared whole, and empty when the fault belongs to the file rather than to one field, as
    // with text that is not JSON. Indexes count from 0. A component goes by its type, as in
    // components.Text.sise, and gets an index in front when the object has two of that type, as in
    // components[1].Text.wrap.
    const char* field;   // its field path
    // A row may stop before a long tail, such as the field names that follow "expected one of". It
    // should still be long enough to tell one problem from another, because a shorter start
    // matches more messages.
    const char* wanted;  // the start of what the error says was wanted
};

// A scene of one object "Page" with these members.
std::string page(const std::string& members) {
    // The members are pasted in behind the name as they are, so they must be valid JSON members
    // and not empty, or the comma before them would be left hanging. The row with a field written
    // twice relies on this: its member gives {"name": "Page", "name": "Again"}.
    return R"({"objects": [{"name": "Page", )" + members + "}]}";
}

// The shipped translation table, broken by `change`.
std::string texts(const std::function<void(nlohmann::json&)>& change) {
    // Working on a parsed copy leaves the shipped file untouched, and the rest of the table stays
    // complete around the one broken entry.
    std::ifstream in(contentFolder() / "texts/AllLanguages.json");
    // If the file cannot be opened, the parse throws instead of yielding an empty document.
    nlohmann::json document = nlohmann::json::parse(in);
    // The changes reach entries through operator[], which creates a key that is not there. If a
    // key is renamed in the shipped table, a change here would quietly make a new entry rather
    // than stop, so the rows have to follow such a rename.
    change(document);
    // nlohmann::json keeps an object's keys sorted, so the text comes out in alphabetical order
    // and not in the order of the shipped file.
    return document.dump();
}

// A sound clip file for a row whose fault lies in the animator. It offers "open", so a state
// asking for "close" fails on the clip's name and not on the file.
const char* kClips = R"({"clips": [{"name": "open", "length": 1}]})";

// The table is built on the first call and kept for the rest of the run. Building it reads the
// shipped translations, and inside a function this happens when a test asks for the rows, so that
// a failed read surfaces in that test and not while the program starts.
const std::vector<Fault>& faults() {
    // Some expected values follow from the input. 4294967299 is 2^32 + 3, which would become 3 in
    // a 32-bit int and pass the range of 3 to 64, so the check must see the full number. The text
    // {"objects": [ has 13 characters, so its parse error is at column 14, just past the end. The
    // notes C5:1 and D5:1 make 2 beats where the tune's one bar wants 4. A file that includes
    // itself is caught by the limit on nesting, and so is reported at the include field.
    static const std::vector<Fault> table = {
        // ---- scenes and interface layouts ---------------------------------------------------
        {"a misspelt component field",
         {{"scenes/s.json", page(R"("components": [{"type": "Text", "sise": 20}])")}},
         "scenes/s.json",
         "objects[0].components.Text.sise",
         "unknown field; expected one of"},
        {"a text size beyond any screen",
         {{"scenes/s.json", page(R"("components": [{"type": "Text", "size": 1e308}])")}},
         "scenes/s.json",
         "objects[0].components.Text.size",
         "expected a number from 1 to 1000, not 1e+308"},
        {"the second of two components of one type",
         {{"scenes/s.json",
           page(R"("components": [{"type": "Text"}, {"type": "Text", "wrap": 2}])")}},
         "scenes/s.json",
         "objects[0].components[1].Text.wrap",
         "expected a whole number from 0 to 1, not 2"},
        {"an unknown component type",
         {{"scenes/s.json", page(R"("components": [{"type": "Text"}, {"type": "Txet"}])")}},
         "scenes/s.json",
         "objects[0].components[1].type",
         "expected the name of a component type, not \"Txet\""},
        {"an object without a name",
         {{"scenes/s.json", R"({"objects": [{"active": true}]})"}},
         "scenes/s.json",
         "objects[0].name",
         "expected a non-empty text, but the field is missing"},
        {"a field written twice",
         {{"scenes/s.json", page(R"("name": "Again")")}},
         "scenes/s.json",
         "objects[0].name",
         "expected each field once, not twice"},
        {"a button bound to a missing object",
         {{"scenes/s.json", page(R"("components": [{"type": "Button",
             "onClick": [{"target": "Page/None", "operation": "SetSprite"}]}])")}},
         "scenes/s.json",
         "objects[0].components.Button.onClick[0].target",
         "expected the path of an object of this file or the scene, not \"Page/None\""},
        {"a button bound to an operation nobody offers",
         {{"scenes/s.json", page(R"("components": [{"type": "Image"}, {"type": "Button",
             "onClick": [{"target": "Page", "operation": "SetSprit"}]}])")}},
         "scenes/s.json",
         "objects[0].components.Button.onClick[0].operation",
         "expected an operation that a component of Page offers, not \"SetSprit\""},
        {"an animation event nobody on the object offers",
         {{"scenes/s.json",
           page(R"("components": [{"type": "StateAnimator", "controller": "animation/a.json"}])")},
          {"animation/a.json", R"({"states": [{"name": "Shown",
             "events": [{"time": 0, "operation": "HideObjet"}]}]})"}},
         "animation/a.json",
         "states[0].events[0].operation",
         "expected an operation that a component of Page offers, not \"HideObjet\""},
        {"an included file that is missing",
         {{"scenes/s.json", page(R"("children": [{"include": "scenes/gone.json"}])")}},
         "scenes/gone.json",
         "",
         "expected a readable file"},
        {"an included file of two roots",
         {{"scenes/s.json", page(R"("children": [{"include": "scenes/two.json"}])")},
          {"scenes/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}},
         "scenes/two.json",
         "objects",
         "expected a list of 1 entries, not a list of 2 entries"},
        {"a file that includes itself",
         {{"scenes/s.json", page(R"("children": [{"include": "scenes/s.json"}])")}},
         "scenes/s.json",
         "objects[0].children[0].include",
         "expected included files nested at most 16 deep"},
        {"a template of two roots",
         {{"templates/t.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}},
         "templates/t.json",
         "objects",
         "expected one root object in a template, not 2"},
        {"a template that names itself",
         {{"templates/t.json", R"({"objects": [{"name": "A", "components": [{"type": "Button",
             "onClick": [{"target": "@templates/t.json", "operation": "Press"}]}]}]})"}},
         "templates/t.json",
         "",
         "expected a template that does not name itself"},
        {"a file that is not JSON",
         {{"scenes/s.json", R"({"objects": [)"}},
         "scenes/s.json",
         "",
         "expected JSON: parse error at line 1, column 14"},
        // ---- models -------------------------------------------------------------------------
        {"an unknown shape",
         {{"models/m.json", R"({"shape": "cone"})"}},
         "models/m.json",
         "shape",
         "expected one of box, roundedBox, cylinder, sphere, capsule, plane, not \"cone\""},
        {"a shape and parts at once",
         {{"models/m.json", R"({"shape": "box", "parts": [{"shape": "box"}]})"}},
         "models/m.json",
         "",
         "expected exactly one of \"shape\" or \"parts\""},
        {"a negative radius",
         {{"models/m.json", R"({"parts": [{"shape": "box"}, {"shape": "box", "radius": -1}]})"}},
         "models/m.json",
         "parts[1].radius",
         "expected a number from 0 to 10000, not -1"},
        {"a count that would wrap at int width",
         {{"models/m.json", R"({"shape": "sphere", "segments": 4294967299})"}},
         "models/m.json",
         "segments",
         "expected a whole number from 3 to 64, not 4294967299"},
        {"a short colour",
         {{"models/m.json", R"({"shape": "box", "color": "#12345"})"}},
         "models/m.json",
         "color",
         "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"#12345\""},
        // ---- clips --------------------------------------------------------------------------
        {"a clip of no length",
         {{"animation/c_clips.json", R"({"clips": [{"name": "a", "length": 0}]})"}},
         "animation/c_clips.json",
         "clips[0].length",
         "expected a length of more than 0 seconds, not 0"},
        {"an event after the end",
         {{"animation/c_clips.json", R"({"clips": [{"name": "a", "length": 1,
             "events": [{"time": 1.5, "operation": "Mark"}]}]})"}},
         "animation/c_clips.json",
         "clips[0].events[0].time",
         "expected a number from 0 to 1, not 1.5"},
        {"keys out of order",
         {{"animation/c_clips.json", R"({"clips": [{"name": "a", "length": 1, "curves": [
             {"property": "scale", "keys": [[0.5, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}]})"}},
         "animation/c_clips.json",
         "clips[0].curves[0].keys[1]",
         "expected key times that increase"},
        {"a key value of the wrong shape",
         {{"animation/c_clips.json", R"({"clips": [{"name": "a", "length": 1, "curves": [
             {"property": "position", "keys": [[0, 3]]}]}]})"}},
         "animation/c_clips.json",
         "clips[0].curves[0].keys[0].value",
         "expected [x, y, z], not 3"},
        {"a curve on a field of no type",
         {{"animation/c_clips.json", R"({"clips": [{"name": "a", "length": 1, "curves": [
             {"property": "Nothing.alpha", "keys": [[0, 1]]}]}]})"}},
         "animation/c_clips.json",
         "clips[0].curves[0].property",
         "expected Type.field of a component type"},
        {"two clips of one name",
         {{"animation/c_clips.json",
           R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})"}},
         "animation/c_clips.json",
         "clips[1].name",
         "expected a name of its own"},
        // ---- animators ----------------------------------------------------------------------
        {"a state with an unknown clip",
         {{"animation/a.json", R"({"clipFiles": ["animation/c_clips.json"],
             "states": [{"name": "Open", "clip": "close"}]})"},
          {"animation/c_clips.json", kClips}},
         "animation/a.json",
         "states[0].clip",
         "expected the name of a clip in the clip files, not \"close\""},
        {"a transition to an unknown state",
         {{"animation/a.json", R"({"states": [{"name": "Open"}],
             "transitions": [{"trigger": "TriClose", "to": "Close"}]})"}},
         "animation/a.json",
         "transitions[0].to",
         "expected the name of a state, not \"Close\""},
        {"a trigger and an exit time",
         {{"animation/a.json", R"({"states": [{"name": "Open"}], "transitions": [
             {"from": "Open", "to": "Open", "trigger": "TriOpen", "exitTime": 1}]})"}},
         "animation/a.json",
         "transitions[0].exitTime",
         "expected a trigger or an exit time"},
        {"a broken clip file an animator names",
         {{"animation/a.json",
           R"({"clipFiles": ["animation/c_clips.json"], "states": [{"name": "Open"}]})"},
          {"animation/c_clips.json", R"({"clips": [{"name": "a"}]})"}},
         "animation/c_clips.json",
         "clips[0].length",
         "expected a number from 0 to 3600, but the field is missing"},
        // ---- sounds -------------------------------------------------------------------------
        {"an unknown kind of sound",
         {{"sounds/s.json", R"({"kind": "song"})"}},
         "sounds/s.json",
         "kind",
         "expected one of effect, tune, not \"song\""},
        {"a negative attack",
         {{"sounds/s.json", R"({"kind": "effect", "length": 0.2, "layers": [{"wave": "sine",
             "frequency": 440, "envelope": {"attack": -1}}]})"}},
         "sounds/s.json",
         "layers[0].envelope.attack",
         "expected a number from 0 to 60, not -1"},
        {"a misspelt tone field",
         {{"sounds/s.json", R"({"kind": "effect", "length": 0.2, "layers": [{"wave": "sine",
             "frequency": 440, "volum": 1}]})"}},
         "sounds/s.json",
         "layers[0].volum",
         "unknown field; expected one of wave"},
        {"notes that do not fill the tune",
         {{"sounds/s.json", R"({"kind": "tune", "tempo": 120, "bars": 1,
             "instruments": {"lead": {"wave": "square"}},
             "tracks": [{"instrument": "lead", "notes": "C5:1 D5:1"}]})"}},
         "sounds/s.json",
         "tracks[0].notes",
         "expected notes of 4 beats in all, not 2 beats"},
        {"an unknown instrument",
         {{"sounds/s.json", R"({"kind": "tune", "tempo": 120, "bars": 1,
             "instruments": {"lead": {"wave": "square"}},
             "tracks": [{"instrument": "drum", "notes": "C5:4"}]})"}},
         "sounds/s.json",
         "tracks[0].instrument",
         "expected the name of an instrument of the tune, not \"drum\""},
        // ---- the translation table ----------------------------------------------------------
        {"a language missing in a list entry",
         {{"texts/AllLanguages.json",
           texts([](nlohmann::json& d) { d["texts"]["heroInfoHoverboard"][3].erase("VN"); })}},
         "texts/AllLanguages.json",
         "texts.heroInfoHoverboard[3].VN",
         "expected a non-empty text, but the field is missing"},
        {"an empty text",
         {{"texts/AllLanguages.json",
           texts([](nlohmann::json& d) { d["texts"]["menuOn"]["DE"] = ""; })}},
         "texts/AllLanguages.json",
         "texts.menuOn.DE",
         "expected a non-empty text, not \"\""},
        {"a misspelt key",
         {{"texts/AllLanguages.json", texts([](nlohmann::json& d) {
               // The correct key stays beside the misspelt copy, so no key is missing and the
               // extra one is the only fault. The copy carries the same complete entry, which
               // leaves nothing else in it to report.
               d["texts"]["menuTapToPaly"] = d["texts"]["menuTapToPlay"];
           })}},
         "texts/AllLanguages.json",
         "texts.menuTapToPaly",
         "unknown field; expected one of"},
        {"a list key one entry short",
         {{"texts/AllLanguages.json",
           texts([](nlohmann::json& d) { d["texts"]["heroInfoHero"].erase(6); })}},
         "texts/AllLanguages.json",
         "texts.heroInfoHero",
         "expected a list of 7 entries, not a list of 6 entries"},
        {"a code listed twice",
         {{"texts/AllLanguages.json",
           texts([](nlohmann::json& d) { d["languages"][9]["code"] = "JP"; })}},
         "texts/AllLanguages.json",
         "languages[9].code",
         "expected a code of its own, listed once, not \"JP\""},
        {"a support flag that is text",
         {{"texts/AllLanguages.json",
           texts([](nlohmann::json& d) { d["languages"][2]["support"] = "yes"; })}},
         "texts/AllLanguages.json",
         "languages[2].support",
         "expected true or false, not \"yes\""},
        // ---- sprites ------------------------------------------------------------------------
        {"an unknown shape kind",
         {{"sprites/p.json", R"({"width": 8, "height": 8, "shapes": [{"kind": "hexagon"}]})"}},
         "sprites/p.json",
         "shapes[0].kind",
         "expected one of rectangle, circle, polygon, not \"hexagon\""},
        {"a picture of no width",
         {{"sprites/p.json", R"({"width": 0, "height": 8, "shapes": []})"}},
         "sprites/p.json",
         "width",
         "expected a whole number from 1 to 2048, not 0"},
        {"a scene naming a broken sprite",
         {{"scenes/s.json",
           page(R"("components": [{"type": "Image", "sprite": "sprites/p.json"}])")},
          {"sprites/p.json", R"({"width": 8, "height": 8, "shapes": [{"kind": "star"}]})"}},
         "scenes/s.json",
         "objects[0].components.Image.sprite",
         "expected a sprite that can be painted: sprites/p.json: shapes[0].kind"},
    };
    // The rows live until the program ends, so references to them stay valid after the call.
    return table;
}

// A content folder of the case's files and a world over it, as the game has one.
class CaseFolder {
  public:
    explicit CaseFolder(const Files& files) {
        // Types are registered before anything is loaded, since an unregistered component type
        // would be reported as unknown and hide the fault that a row is about. This runs again for
        // every case in the same process, so both registrations must bear being repeated.
        registerContentTypes();
        registerUiComponents();
        world_.addSystem<AnimationSystem>();
        RenderSystemOptions drawNothing;
        // The render system is part of the world, but it is asked for no output, as the cases
        // check loading and not pictures.
        drawNothing.output = RenderOutput::none;
        world_.addSystem<RenderSystem>(drawNothing);
        world_.setContentDirectory(folder_.path());
        for (const auto& [path, text] : files) {
            // An ofstream does not create folders; without this the write would fail silently and
            // the load would report a missing file instead of the row's fault. A folder that
            // already exists is accepted, which rows with two files under animation/ need.
            std::filesystem::create_directories((folder_.path() / path).parent_path());
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before load() reads it.
            std::ofstream(folder_.path() / path) << text;
        }
    }

    // Loads `path` as the game loads a file of its kind.
    void load(const std::string& path) {
        const std::filesystem::path& dir = folder_.path();
        // The folder at the start of the path picks the reader, so a new row must put its first
        // file under the folder of its kind.
        const auto kind = [&](const char* folder) { return path.starts_with(folder); };
        if (kind("scenes/")) {
            world_.loadScene(path);
        } else if (kind("templates/")) {
            world_.loadTemplate(path);
        } else if (kind("models/")) {
            // Here, as in the other branches, the result is dropped: the caller is interested in
            // whether reading throws.
            MeshDescription::read(readContentFile(dir, path));
        } else if (kind("animation/") && path.ends_with("_clips.json")) {
            // The ending has to be tested before the plain animation/ branch, because clip files
            // and animators share that folder. Otherwise animation/c_clips.json would be read as
            // an animator. A row for a clip file must therefore use the _clips.json ending.
            world_.system<AnimationSystem>()->library().clipSet(world_, path);
        } else if (kind("animation/")) {
            world_.system<AnimationSystem>()->library().controller(world_, path);
        } else if (kind("sounds/")) {
            loadSoundFile(dir / path);
        } else if (kind("texts/")) {
            readAllLanguages(dir / path, 0);
        } else if (kind("sprites/")) {
            SpriteLibrary::load(world_, path);
        } else {
            // This records a failure but throws nothing, so a row with an unknown folder is also
            // reported as "accepted" by the test.
            ADD_FAILURE() << "no kind of content file lives at " << path;
        }
    }

  private:
    // Declared before the world and so destroyed after it, which keeps the files in place while
    // the world shuts down.
    TempDir folder_;
    World world_;
};

// Each row gets a folder and a world of its own, so no file or loaded content carries over from
// the row before. The checks do not stop the test, so one wrong row leaves the others to be tried.
// An exception of a type other than ContentError is not caught here and ends the loop at that row.
TEST(ContentErrors, EveryFaultNamesTheFileTheFieldAndWhatWasWanted) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.what);
        CaseFolder folder(fault.files);
        try {
            folder.load(fault.files.front().first);
            // Reached when the load returns normally, which means the fault went unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // Files read by their own path (sounds, the translation table) are named by it.
            EXPECT_TRUE(e.file().ends_with(fault.file)) << e.what();
            EXPECT_EQ(e.field(), fault.field) << e.what();
            EXPECT_TRUE(e.problem().starts_with(fault.wanted)) << e.what();
            // The message must be exactly its parts joined by colons: file, field and problem.
            // With an empty field the middle part goes together with its colon, giving "file:
            // problem" and not "file: : problem".
            EXPECT_EQ(std::string(e.what()),
                      e.file() + ": " + (e.field().empty() ? "" : e.field() + ": ") + e.problem());
        }
    }
}

// What a binding calls may come with the entry that includes its file.
TEST(ContentErrors, BindingsAreCheckedOnceTheIncludingEntryHasAddedItsComponents) {
    // In dialog.json the object Dialog has just a Button, yet that button calls SetSprite on it.
    // The Image that makes the call possible is added by the entry in s.json, so a check made as
    // soon as the inner file is read would refuse a valid binding. The entry also renames the
    // object to Shop, while the target still says Dialog, so the name used inside the included
    // file must go on working after the rename.
    CaseFolder folder({{"scenes/s.json", page(R"("children": [{"include": "scenes/dialog.json",
                           "name": "Shop", "components": [{"type": "Image"}]}])")},
                       {"scenes/dialog.json", R"({"objects": [{"name": "Dialog",
                           "components": [{"type": "Button",
                             "onClick": [{"target": "Dialog", "operation": "SetSprite"}]}]}]})"}});
    EXPECT_NO_THROW(folder.load("scenes/s.json"));
}

}  // namespace
}  // namespace tl::test
