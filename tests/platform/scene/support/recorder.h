/*
 * Gives tests one ordered text log to compare against. The hooks go through note, which appends
 * the label and the hook's name, as in "r:frame"; the operations append their own lines. The list
 * belongs to journal, not to a component, so lines outlast the recorder that wrote them.
 */
#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/type_registry.h"

namespace tl::test {

// Inline with a static local, so the files including this share one list.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public Component {
  public:
    static constexpr std::string_view kTypeName = "Recorder";
    static void describe(TypeBuilder<Recorder>& type);

    // Read at each write: a label set after addComponent misses the create and enable lines.
    std::string label = "r";
    int count = 0;
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> targets;

    void Count() {
        ++count;
        journal().push_back(label + ":Count");
    }
    void Say(std::string_view what) { journal().push_back(label + ":Say " + std::string(what)); }

  protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onAppPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
};

}  // namespace tl::test
