// The runner, the chaser and the police car: built for each run on the menu, moved into place
// during the run-in, restarted when the run begins.

#include "core/Modules.h"
#include "platform/base/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "run/MenuActors.h"
#include "run/PageMainGame.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "track/TerrainController.h"

namespace {

// The runner stands this high above the terrain height on the menu.
constexpr float kMenuRunnerLift = 0.3f;
// The police car drives off this long after the run-in begins.
constexpr float kPoliceCarStays = 5;

// The template for the chosen code; with none, the first runner "001" is shown, but the chosen
// code is kept: a runner or hoverboard granted by a reward or added by later content is not
// lost because this content lacks it.
tl::GameObject* ChooseTemplate(const std::vector<ObjectRef>& templates, const std::string& code,
                               std::string_view what) {
    if (tl::GameObject* chosen = MenuActors::FindByCode(templates, code))
        return chosen;
    tl::Log::warning("No " + std::string(what) + " template for code " + tl::Log::quote(code) +
                     "; showing \"" + std::string(MenuActors::kDefaultCode) + "\"");
    return MenuActors::FindByCode(templates, MenuActors::kDefaultCode);
}

tl::Vec3 Raised(const ObjectRef& point, float height) {
    const tl::Vec3 base = point ? point->transform().position() : tl::Vec3{0, 0, 0};
    return base + tl::Vec3{0, height, 0};
}

void DestroyIfAlive(ObjectRef& object) {
    if (object)
        object->world().destroy(*object);
    object.reset();
}

}  // namespace

void PageMainGame::CreateCharacters() {
    tl::World& world = this->world();
    const float height = Modules::pointHeroTerrain;
    if (parentCam)
        parentCam->transform().setPosition({0, height, 0});

    // The runner's blob shadow comes and goes with the runner component.
    DestroyIfAlive(Modules::mainCharacter);

    tl::GameObject* runnerTemplate =
        ChooseTemplate(Modules::listHeroUse, Modules::codeHeroUse, "runner");
    if (runnerTemplate) {
        tl::GameObject& runner =
            world.instantiate(*runnerTemplate, {0, height + kMenuRunnerLift, 0},
                              tl::Quat::identity(), containMainGame.get());
        runner.setActive(true);
        Modules::mainCharacter = &runner;
        if (HeroController* hero = runner.getComponent<HeroController>())
            hero->CallAniMenu(hero->aniActionMenu, 1, true);
    }

    tl::GameObject* skisTemplate =
        ChooseTemplate(Modules::listSkisUse, Modules::codeSkisUse, "hoverboard");
    HeroController* hero = HeroController::Active();
    if (hero)
        hero->mySkis = skisTemplate;

    cancelInvoke("HideCarPolice");
    DestroyIfAlive(carPolice);
    if (policeCar) {
        // Under the first shown terrain block, so it is left behind with the block once the run
        // begins; with no block shown, under the main page root.
        tl::GameObject* block = containMainGame.get();
        if (const auto* stream = gameObject().getComponent<TerrainController>();
            stream && !stream->listShowTerrain.empty() && stream->listShowTerrain.front())
            block = stream->listShowTerrain.front().get();
        tl::GameObject& car = world.instantiate(
            *policeCar, Raised(pointPoliceCar, height),
            pointPoliceCar ? pointPoliceCar->transform().rotation() : tl::Quat::identity(), block);
        car.setActive(true);
        carPolice = &car;
    }

    if (hero && skisTemplate)
        Modules::SetModelUseItem(&hero->gameObject(), hero->codeBody, skisTemplate, "Skis", true);

    DestroyIfAlive(createEnemyLeft);
    if (enemyLeft) {
        tl::GameObject& chaser =
            world.instantiate(*enemyLeft, Raised(pointStartEnemyLeft, height),
                              pointStartEnemyLeft ? pointStartEnemyLeft->transform().rotation()
                                                  : tl::Quat::identity(),
                              containMainGame.get());
        chaser.setActive(true);
        createEnemyLeft = &chaser;
        if (EnemyController* enemy = chaser.getComponent<EnemyController>())
            enemy->CallAniMenu(enemy->aniIdleStart, 1);
    }
}

void PageMainGame::SetupCharacterStart() {
    Modules::PlayAudioClipFree(Modules::audioSurprise, false);
    if (HeroController* hero = HeroController::Active()) {
        tl::GameObject& runner = hero->gameObject();
        Modules::RemoveModelUseItem(&runner, "Skis");
        pointHeroTarget = runner.transform().position();
        runner.transform().setPosition(
            {pointHeroTarget.x, Modules::pointHeroTerrain, pointHeroTarget.z});
        for (const ObjectRef& part : hero->listObjectHide) {
            if (part)
                part->setActive(false);
        }
        timeAniStart = hero->CallAniMenu(hero->aniOhNoMenu, 1, false);
    } else {
        timeAniStart = 0;
    }
    runTimeAniStart = 0;
    mesAniStart = true;

    if (EnemyController* enemy = Chaser()) {
        enemy->CallAniMenu(enemy->aniRun, 1);
        const tl::Vec3 at = enemy->transform().position();
        pointEnemyLeftTarget = {enemy->pointX, at.y, enemy->pointZNear};
    }
    invoke("HideCarPolice", kPoliceCarStays);
}

void PageMainGame::SetupCharacterPlay() {
    // The runner leaves its menu pose and restarts; so does the chaser.
    if (HeroController* hero = HeroController::Active()) {
        hero->SetupShowMenu(0);
        hero->ReStart();
    }
    if (EnemyController* enemy = Chaser())
        enemy->ReStart(false);
}

EnemyController* PageMainGame::Chaser() const {
    return createEnemyLeft ? createEnemyLeft->getComponent<EnemyController>() : nullptr;
}

void PageMainGame::HideCarPolice() {
    if (carPolice)
        carPolice->setActive(false);
}
