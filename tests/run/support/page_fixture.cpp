/*
 * Builds by hand the few objects the main page needs, so its logic can be tested without loading
 * the game scene. SetUp creates the systems, then the templates, then the page with its fields
 * pointing at those objects, and leaves the page inactive. A test or derived fixture may add more
 * fields before it calls Open, and then moves time on with Run or Frames. Modules and the current
 * settings store are shared by the whole process, so both are reset around each test.
 */
#include "support/page_fixture.h"

#include "app/game_start.h"
#include "core/SaveLoadData.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/text.h"
#include "runner/EnemyController.h"
#include "runner/HeroController.h"
#include "runner/ItemAddHero.h"

namespace tl::test {

void PageFixture::SetUp() {
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    registerAnimationComponents();
    registerGameComponents();
    world.setContentDirectory(TRAMLOOP_CONTENT_DIR);
    input = &world.addSystem<InputSystem>();
    // Must come before the templates: their clips and the controllers below are read through this
    // system's library.
    animation = &world.addSystem<AnimationSystem>();

    root = &world.createObject("MainGame");
    templates = &world.createObject("Templates", root);
    // Keeps everything created under it out of the active hierarchy, without switching each
    // template off by itself.
    templates->setActive(false);

    GameObject& runner = world.createObject("001", templates);
    auto& runnerClips = runner.addComponent<ClipPlayer>();
    runnerClips.clips.push_back(animation->library().clipSet(world, "animation/runner_001.json"));
    auto& hero = runner.addComponent<HeroController>();
    hero.aniHero = &runnerClips;
    hero.aniActionMenu = "actionMenu";
    hero.aniOhNoMenu = "ohNoMenu";
    hero.aniRunNormal = "runNormal";
    world.createObject("BoneSkis", &runner);
    // Shares the name "001" with the runner under the same parent, so a path cannot tell the two
    // apart; use the references held here.
    GameObject& skis = world.createObject("001", templates);
    // "BoneSkis" is also the name of the child created under the runner above; keep the two
    // spellings equal.
    skis.addComponent<ItemAddHero>().setupItem.push_back({"N01", "BoneSkis", {}, {}, {1, 1, 1}});
    GameObject& chaser = world.createObject("Chaser", templates);
    auto& chaserClips = chaser.addComponent<ClipPlayer>();
    chaserClips.clips.push_back(animation->library().clipSet(world, "animation/chaser.json"));
    auto& enemy = chaser.addComponent<EnemyController>();
    enemy.aniEnemy = &chaserClips;
    enemy.aniIdleStart = "idleStart";
    enemy.aniRun = "run";
    GameObject& car = world.createObject("PoliceCar", templates);
    Modules::listHeroUse = {&runner};
    Modules::listSkisUse = {&skis};

    GameObject& main = world.createObject("containMainGame", root);
    GameObject& pageObject = world.createObject("MainCamera", &main);
    // Switched off before the component is added, so the page's creation waits for Open and finds
    // the fields below already set.
    pageObject.setActive(false);
    page = &pageObject.addComponent<PageMainGame>();
    pageObject.addComponent<StateAnimator>().setController(
        animation->library().controller(world, "animation/ui/page_main.json"));

    page->containMainGame = &main;
    page->containUIMenu = &world.createObject("containUIMenu", root);
    page->containUIPlay = &world.createObject("containUIPlay", root);
    page->containAchievement = &world.createObject("containAchievement", root);
    page->containAchievement->setActive(false);
    world.createObject("MainCamera", page->containAchievement.get());
    page->textTapToPlay = &Label(*page->containUIMenu, "textTapToPlay");
    page->textButShop = &Label(*page->containUIMenu, "textButShop");
    page->txtSing = &Label(*page->containUIMenu, "txtSing");
    page->textTotalSkis = &Label(*page->containUIMenu, "textTotalSkis");
    page->textSkis = &Label(*page->containUIMenu, "textSkis");
    page->textCoinPlay = &Label(*page->containUIPlay, "textCoinPlay");
    // Both parents are the menu layer itself, so switching either one on or off does the same to
    // the whole menu and its labels.
    page->parentSkis = page->containUIMenu;
    page->parentKey = page->containUIMenu;
    page->rateBox = &Dialog("rateBox");
    page->mesSetting = &Dialog("mesSetting");
    page->mesPauseGame = &Dialog("mesPauseGame");
    page->getSkisBox = &Dialog("getSkisBox");
    page->enemyLeft = &chaser;
    page->policeCar = &car;
    page->pointStartEnemyLeft = &world.createObject("pointStartEnemyLeft", &main);
    page->pointStartEnemyLeft->transform().setPosition({-2, 0, -1.5f});
    page->pointPoliceCar = &world.createObject("pointPoliceCar", &main);
    page->pointPoliceCar->transform().setPosition({-4, 0, -8});
    page->parentCam = &world.createObject("parentCam", &main);
}

// Runs while the world and the temporary directory still exist, as members are destroyed only
// afterwards; the shared state is let go first.
void PageFixture::TearDown() {
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

void PageFixture::Open() {
    page->gameObject().setActive(true);
}

void PageFixture::Run(float seconds) {
    // The last step may pass the requested time: 0.02 s takes two steps, about 0.033 s.
    for (float t = 0; t < seconds; t += kFrame)
        world.step(kFrame);
}

void PageFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.step(kFrame);
}

GameObject& PageFixture::Label(GameObject& parent, const std::string& name) {
    GameObject& label = world.createObject(name, &parent);
    label.addComponent<Text>();
    return label;
}

GameObject& PageFixture::Dialog(const std::string& name) {
    GameObject& dialog = world.createObject(name, root);
    // Dialogs start hidden, so a test that finds one active knows it was opened after SetUp.
    dialog.setActive(false);
    dialog.addComponent<StateAnimator>().setController(
        animation->library().controller(world, "animation/ui/dialog.json"));
    return dialog;
}

std::string PageFixture::TextOf(const ObjectRef& label) const {
    // A null reference and an object without a Text both give an empty string, the same as an
    // empty label; compare with expected words to tell them apart.
    const Text* text = label ? label->getComponent<Text>() : nullptr;
    return text ? text->text() : std::string();
}

}  // namespace tl::test
