// Components reach each other through typed lookups; only the types still to come are called by
// name, and a misspelt name is a code error instead of a call that silently does nothing.

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "run/DialogOpening.h"

namespace {

TEST(ComponentCalls, TypedLookupsFindComponentsOfInactiveObjectsToo) {
    tl::World world;
    tl::GameObject& root = world.createObject("Root");
    tl::GameObject& child = world.createObject("Child", &root);
    child.setActive(false);
    DialogOpener& opener = child.addComponent<DialogOpener>();
    EXPECT_EQ(DialogOpening::FindComponent<DialogOpener>(&root), &opener);
    EXPECT_EQ(DialogOpening::FindComponent<DialogOpener>(world), &opener);
    EXPECT_EQ(DialogOpening::FindComponent<DialogOpener>(nullptr), nullptr);
}

TEST(ComponentCalls, TypesStillToComeDoNothingAndMisspeltNamesStopDebugBuilds) {
    tl::World world;
    tl::GameObject& root = world.createObject("Root");
    root.addComponent<DialogOpener>();
    EXPECT_FALSE(DialogOpening::CallOnComponent(&root, "NetworkMagnager", "CancelRoom"));
    EXPECT_TRUE(DialogOpening::CallOnComponent(&root, "DialogOpener", "Open"));
    EXPECT_DEBUG_DEATH(DialogOpening::CallOnComponent(&root, "NetworkMagager", "CancelRoom"),
                       "code error");
    EXPECT_DEBUG_DEATH(DialogOpening::CallOnComponent(&root, "DialogOpener", "Opne"), "code error");
}

}  // namespace
