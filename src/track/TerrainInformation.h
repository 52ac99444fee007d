#pragma once
// One terrain block: a ready-made piece of street of a fixed length with its own barriers,
// coins and power-ups. It knows its code and length, which blocks may be laid in its place, and
// which of its objects are put back each time the block is reused: the displays (what stands on
// a fresh block) and the substitutes (what shows only when a display gives way to it).
//
// A reuse puts every substitute back and hides it, then every display back, shows it and lets
// it decide whether it stands this time; either at once or spread over the following frames.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class TerrainInformation : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "TerrainInformation";
    static void describe(tl::TypeBuilder<TerrainInformation>& type);

    // ---- editor values --------------------------------------------------------------------
    std::string codeTerrain = "A00";
    float lengthTerrain = 5.0f;
    // Codes of blocks that may be laid in this block's place, and the chance in percent.
    std::vector<std::string> listTerrainRan;
    int percentRan = 0;
    // The block may be the first of the row behind the menu.
    bool supportMenu = true;
    // Extra scenery, shown unless the effects are at their lowest level.
    ObjectRef objectTwoSide;
    // Children are displays / substitutes.
    ObjectRef containDisplays, containInsteads;
    // Children are groups of coins; the coins are displays / substitutes.
    ObjectRef coinDisplays, coinInsteads;
    // A barrier or collectible here is a display itself; anything else gives its children.
    std::vector<ObjectRef> listObjectChilds;

    // ---- built once (GetStart) ------------------------------------------------------------
    std::vector<ObjectRef> listDisplays, listInsteads;
    std::vector<tl::Vec3> listOriginPointDisplays, listOriginPointInsteads;

    // ---- spread reset ---------------------------------------------------------------------
    int runReset = 0;
    int typeReset = 0;  // 0 substitutes, 1 displays
    bool startReset = false;
    int handelPerTime = 10;

    // ---- operations -----------------------------------------------------------------------
    // Collects the displays and substitutes and their local positions; once, at build time.
    void GetStart();
    // Puts the block back into its fresh state; `handleSafe` spreads the work over the
    // following frames.
    void Restart(bool handleSafe);
    // Driving barriers first, each group by forward position. Only of use before GetStart.
    void SortListDisplays() { SortList(listDisplays); }
    void SortListInsteads() { SortList(listInsteads); }
    // `go` carries a barrier that drives towards the runner.
    static bool CheckMoveObject(const tl::GameObject* go);
    // `go`'s forward coordinate, less half its length when it is a barrier.
    static float GetPointObject(const tl::GameObject* go);

  protected:
    void onFrame() override;

  private:
    void SortList(std::vector<ObjectRef>& list) const;
    static void ResetSubstitute(const ObjectRef& substitute, tl::Vec3 origin);
    static void ResetDisplay(const ObjectRef& display, tl::Vec3 origin);
    // One step of the spread reset; false when it has ended for this frame.
    bool SpreadResetStep();
};
