/*
 * Fills the component registry shared by the whole program with the track's types. Each add()
 * names its type as a template argument and passes no object, so the types must be complete here,
 * which is why their headers are included. There are more types than headers, so a header's name
 * does not tell everything that is registered from it.
 */
#include "track/TrackComponents.h"

#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/BonusRoadDown.h"
#include "track/ChangeHeightFog.h"
#include "track/ChangeLightFence.h"
#include "track/CreatePoolTerrains.h"
#include "track/CurvedController.h"
#include "track/Gradient.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/MagnetController.h"
#include "track/MoveToMagnet.h"
#include "track/PlayParticle.h"
#include "track/SceneryRotations.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

void registerTrackComponents() {
    // A component type added to the track needs its own line below as well as its include.
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<TerrainInformation>();
    registry.add<CreatePoolTerrains>();
    registry.add<TerrainController>();
    registry.add<BarrierController>();
    registry.add<BarrierInformation>();
    registry.add<BonusRoadDown>();
    registry.add<CurvedController>();
    registry.add<ChangeLightFence>();
    registry.add<ChangeHeightFog>();
    registry.add<RotateSkyBox>();
    registry.add<RotateQuads>();
    registry.add<RotateZModels>();
    registry.add<RotateParticleSpeed>();
    registry.add<Gradient>();
    registry.add<ItemInformation>();
    registry.add<HighItemsController>();
    registry.add<MagnetController>();
    registry.add<MoveToMagnet>();
    registry.add<PlayParticle>();
    registry.add<DestroyParticle>();
}
