/*
 * Loads faulty clip and animator files and checks that each is refused with a ContentError naming
 * the right file and field. One test body serves a table of cases: it writes the files, loads
 * either the clip file alone or the animator that refers to it, and compares the error with the
 * row. Field paths count from zero, as in clips[0].events[0].time.
 */
#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "support/animation_fixture.h"

namespace tl::test {
namespace {

// Free of faults, so that in the cases using it the error can only come from the animator file.
// Its one clip is "open", which is why a state asking for "close" fails.
constexpr const char* kGoodClips = R"({"clips": [{"name": "open", "length": 0.5}]})";

// One row of the table. The name becomes part of the test's name, so it may hold only characters
// that gtest accepts there, and no spaces.
struct FaultCase {
    const char* name;
    const char* clips;       // animation/clips.json
    const char* controller;  // animation/panel.json, or nullptr to load only the clips
    const char* file;        // the file and field the error must name
    const char* field;
};

class ContentFaults : public AnimationTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentFaults, NameTheFileAndTheField) {
    const FaultCase& c = GetParam();
    // Written in every case, since the animator files name this clip file in their clipFiles.
    write("animation/clips.json", c.clips);
    if (c.controller)
        write("animation/panel.json", c.controller);
    try {
        // Loading the animator also reads its clip files, so a broken clip file can surface
        // through this branch too.
        if (c.controller) {
            animation->library().controller(world, "animation/panel.json");
        } else {
            animation->library().clipSet(world, "animation/clips.json");
        }
        // Reached only when the load did not throw, so a fault that slips through fails the test
        // instead of passing silently.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        // The message is printed on a mismatch, which shows what was reported in place of the
        // expected file or field.
        EXPECT_EQ(e.file(), c.file) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
    }
}

// Each row has one fault, so the expected field is unambiguous. Where two entries clash, the later
// one is blamed: the second clip named "a" gives clips[1].name, and a second key at 0.5 gives
// keys[1], because key times must strictly rise. Unknown keys are errors, so a misspelt "lenght"
// is not silently ignored. A transition takes a trigger or an exit time, not both, and exitTime is
// the field reported.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentFaults,
    ::testing::Values(
        FaultCase{"NoClips", R"({"clips": []})", nullptr, "animation/clips.json", "clips"},
        FaultCase{"ZeroLength", R"({"clips": [{"name": "a", "length": 0}]})", nullptr,
                  "animation/clips.json", "clips[0].length"},
        FaultCase{"MissingName", R"({"clips": [{"length": 1}]})", nullptr, "animation/clips.json",
                  "clips[0].name"},
        FaultCase{"TwoClipsOfOneName",
                  R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})", nullptr,
                  "animation/clips.json", "clips[1].name"},
        FaultCase{"UnknownKey", R"({"clips": [{"name": "a", "length": 1, "lenght": 2}]})", nullptr,
                  "animation/clips.json", "clips[0].lenght"},
        FaultCase{"EventAfterTheEnd",
                  R"({"clips": [{"name": "a", "length": 1,
                      "events": [{"time": 1.5, "operation": "Mark"}]}]})",
                  nullptr, "animation/clips.json", "clips[0].events[0].time"},
        FaultCase{"KeysOutOfOrder",
                  R"({"clips": [{"name": "a", "length": 1, "curves": [{"property": "scale",
                      "keys": [[0.5, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}]})",
                  nullptr, "animation/clips.json", "clips[0].curves[0].keys[1]"},
        FaultCase{"KeyValueOfTheWrongShape",
                  R"({"clips": [{"name": "a", "length": 1, "curves": [{"property": "position",
                      "keys": [[0, 3]]}]}]})",
                  nullptr, "animation/clips.json", "clips[0].curves[0].keys[0].value"},
        FaultCase{"FieldOfAnUnknownType",
                  R"({"clips": [{"name": "a", "length": 1, "curves": [{"property": "Nothing.alpha",
                      "keys": [[0, 1]]}]}]})",
                  nullptr, "animation/clips.json", "clips[0].curves[0].property"},
        FaultCase{"UnknownFieldOfAKnownType",
                  R"({"clips": [{"name": "a", "length": 1,
                      "curves": [{"property": "AnimationProbe.alpha", "keys": [[0, 1]]}]}]})",
                  nullptr, "animation/clips.json", "clips[0].curves[0].property"},
        FaultCase{"StateWithAnUnknownClip", kGoodClips,
                  R"({"clipFiles": ["animation/clips.json"],
                      "states": [{"name": "Open", "clip": "close"}]})",
                  "animation/panel.json", "states[0].clip"},
        FaultCase{"TransitionToAnUnknownState", kGoodClips,
                  R"({"clipFiles": ["animation/clips.json"], "states": [{"name": "Open"}],
                      "transitions": [{"trigger": "TriClose", "to": "Close"}]})",
                  "animation/panel.json", "transitions[0].to"},
        FaultCase{"TriggerAndExitTimeTogether", kGoodClips,
                  R"({"clipFiles": ["animation/clips.json"], "states": [{"name": "Open"}],
                      "transitions": [{"from": "Open", "to": "Open", "trigger": "TriOpen",
                                       "exitTime": 1}]})",
                  "animation/panel.json", "transitions[0].exitTime"},
        FaultCase{"UnknownEntryState", kGoodClips,
                  R"({"clipFiles": ["animation/clips.json"], "entry": "Hidden",
                      "states": [{"name": "Open"}]})",
                  "animation/panel.json", "entry"},
        // A fault in a clip file an animator names is reported against the clip file.
        FaultCase{"BrokenClipFile", R"({"clips": [{"name": "a"}]})",
                  R"({"clipFiles": ["animation/clips.json"], "states": [{"name": "Open"}]})",
                  "animation/clips.json", "clips[0].length"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tl::test
