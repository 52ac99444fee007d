/*
 * Collects the objects of one street block into two lists, remembers where each stood and puts
 * them back when the block is laid again. Each object list is matched by index with its list of
 * positions, so GetStart has to run before the first Restart and the order must not change
 * afterwards. Restart either walks both lists at once or only sets the counters that onFrame then
 * works through, a few objects per frame. In both cases the substitutes are finished before the
 * first display is touched.
 */
#include "track/TerrainInformation.h"

#include <utility>

#include "core/Modules.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "track/BarrierController.h"
#include "track/BlockDisplays.h"

namespace {

// The effects level at which the extra scenery is left out.
constexpr int kLowestEffects = 2;

// Takes direct children only, in their order under the holder; a holder that is not set adds
// nothing.
void AppendChildren(const ObjectRef& holder, std::vector<ObjectRef>& list) {
    if (!holder)
        return;
    for (int i = 0; i < holder->childCount(); ++i)
        list.emplace_back(&holder->child(i));
}

// Goes one level deeper: the groups themselves are not added, only what lies in them.
void AppendGroupChildren(const ObjectRef& holder, std::vector<ObjectRef>& list) {
    if (!holder)
        return;
    for (int i = 0; i < holder->childCount(); ++i)
        AppendChildren(ObjectRef(&holder->child(i)), list);
}

std::vector<tl::Vec3> LocalPositions(const std::vector<ObjectRef>& list) {
    std::vector<tl::Vec3> points;
    points.reserve(list.size());
    // A missing object still gets an entry, otherwise every later position would belong to the
    // wrong object.
    for (const ObjectRef& object : list)
        points.push_back(object ? object->transform().localPosition() : tl::Vec3{});
    return points;
}

}  // namespace

void TerrainInformation::describe(tl::TypeBuilder<TerrainInformation>& type) {
    type.field("codeTerrain", &TerrainInformation::codeTerrain)
        .field("lengthTerrain", &TerrainInformation::lengthTerrain)
        .field("listTerrainRan", &TerrainInformation::listTerrainRan)
        .field("percentRan", &TerrainInformation::percentRan)
        .field("supportMenu", &TerrainInformation::supportMenu)
        .field("objectTwoSide", &TerrainInformation::objectTwoSide)
        .field("containDisplays", &TerrainInformation::containDisplays)
        .field("containInsteads", &TerrainInformation::containInsteads)
        .field("coinDisplays", &TerrainInformation::coinDisplays)
        .field("coinInsteads", &TerrainInformation::coinInsteads)
        .field("listObjectChilds", &TerrainInformation::listObjectChilds)
        .field("handelPerTime", &TerrainInformation::handelPerTime);
    type.operation("GetStart", &TerrainInformation::GetStart)
        .operation("SortListDisplays", &TerrainInformation::SortListDisplays)
        .operation("SortListInsteads", &TerrainInformation::SortListInsteads);
}

// ---- collecting ---------------------------------------------------------------------------------

void TerrainInformation::GetStart() {
    // The lists are added to, not replaced, so a second call would enter every object twice.
    AppendChildren(containDisplays, listDisplays);
    AppendChildren(containInsteads, listInsteads);
    AppendGroupChildren(coinDisplays, listDisplays);
    AppendGroupChildren(coinInsteads, listInsteads);
    for (const ObjectRef& source : listObjectChilds) {
        if (!source)
            continue;
        if (BlockDisplays::IsBarrier(*source) || BlockDisplays::FindItem(*source))
            listDisplays.push_back(source);
        else
            AppendChildren(source, listDisplays);
    }
    // Taken last, when both lists are complete. The positions are local, so they stay valid
    // wherever the block is laid on the track.
    listOriginPointDisplays = LocalPositions(listDisplays);
    listOriginPointInsteads = LocalPositions(listInsteads);
}

// ---- reuse --------------------------------------------------------------------------------------

void TerrainInformation::ResetSubstitute(const ObjectRef& substitute, tl::Vec3 origin) {
    if (!substitute)
        return;  // destroyed (a gate taken along by the camera): nothing to put back
    substitute->transform().setLocalPosition(origin);
    substitute->setActive(false);
}

void TerrainInformation::ResetDisplay(const ObjectRef& display, tl::Vec3 origin) {
    if (!display)
        return;
    // Decide comes last because it may hide the display again; showing it afterwards would undo
    // that choice.
    display->transform().setLocalPosition(origin);
    display->setActive(true);
    BlockDisplays::Decide(*display);
}

void TerrainInformation::Restart(bool handleSafe) {
    // Applied at once even for a spread reset, as it is a single object.
    if (objectTwoSide)
        objectTwoSide->setActive(Modules::reducedEffect != kLowestEffects);
    // Starting from zero also covers a block reused before its previous spread reset had ended:
    // the work begins again from the first substitute.
    if (handleSafe) {
        runReset = 0;
        typeReset = 0;
        startReset = true;
        return;
    }
    // Stops a spread reset still under way, which would otherwise repeat the work in the coming
    // frames and let the displays decide a second time.
    startReset = false;
    // Substitutes first, so that one brought up by a display's decision is not hidden again by
    // this loop.
    for (size_t i = 0; i < listInsteads.size(); ++i)
        ResetSubstitute(listInsteads[i], listOriginPointInsteads[i]);
    for (size_t i = 0; i < listDisplays.size(); ++i)
        ResetDisplay(listDisplays[i], listOriginPointDisplays[i]);
}

// Moving on to the displays and ending each take a step of their own. Three substitutes and five
// displays need 3 + 1 + 5 + 1 = 10 steps, which is one frame at the default handelPerTime.
bool TerrainInformation::SpreadResetStep() {
    const auto index = static_cast<size_t>(runReset);
    if (typeReset == 0) {
        if (index < listInsteads.size()) {
            ResetSubstitute(listInsteads[index], listOriginPointInsteads[index]);
            ++runReset;
        } else {
            runReset = 0;
            typeReset = 1;
        }
        return true;
    }
    if (index < listDisplays.size()) {
        ResetDisplay(listDisplays[index], listOriginPointDisplays[index]);
        ++runReset;
        return true;
    }
    runReset = 0;
    typeReset = 0;
    startReset = false;
    return false;
}

void TerrainInformation::onFrame() {
    // handelPerTime must be at least 1 for a spread reset to advance. When startReset is off the
    // loop costs nothing.
    for (int step = 0; startReset && step < handelPerTime; ++step) {
        if (!SpreadResetStep())
            break;
    }
}

// ---- ordering -----------------------------------------------------------------------------------

bool TerrainInformation::CheckMoveObject(const tl::GameObject* go) {
    const BarrierController* barrier = go ? go->getComponent<BarrierController>() : nullptr;
    // A negative speed means driving towards the runner; a standing barrier, or an object without
    // one, does not count.
    return barrier && barrier->speedMove < 0;
}

float TerrainInformation::GetPointObject(const tl::GameObject* go) {
    if (!go)
        return 0;
    float point = go->transform().position().z;
    // Measures a barrier by its near edge, so a long one counts as closer: at z = 30 with a length
    // of 8 it gives 26.
    if (const auto* barrier = go->getComponent<BarrierController>())
        point -= 0.5f * barrier->lengthBarrier;
    return point;
}

void TerrainInformation::SortList(std::vector<ObjectRef>& list) const {
    // Writing the bound as i + 1 keeps an empty list out of the loop; size() - 1 would wrap
    // around.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        for (size_t j = i; j < list.size(); ++j) {
            const bool movesI = CheckMoveObject(list[i].get());
            const bool movesJ = CheckMoveObject(list[j].get());
            const bool closer = GetPointObject(list[j].get()) < GetPointObject(list[i].get());
            // Each pass brings the best remaining object to place i. A standing object at 5 and
            // driving barriers at 40 and 20 end up as 20, 40, 5: driving outranks distance, which
            // decides only between two of a kind.
            if ((movesJ && !movesI) || (movesJ == movesI && closer))
                std::swap(list[i], list[j]);
        }
    }
}
