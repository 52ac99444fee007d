// The runner page's lists: one button per physics step, each with a 3D thumbnail of its entry
// kept behind the button on screen; the button of the entry shown is lit.

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Modules.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_rect.h"
#include "progression/ChangeImageClick.h"
#include "progression/PageConstructHero.h"
#include "progression/PageConstructHeroTabs.h"
#include "runner/HeroController.h"
#include "track/SceneryRotations.h"

namespace {

// The button's child that shows the entry's sale badge.
constexpr std::string_view kBadge = "Sale";

// The scroll list sits on the parent of the content it moves, so a content without a parent has
// none.
tl::ScrollList* ListOf(const ObjectRef& content) {
    const tl::GameObject* view = content ? content->parent() : nullptr;
    return view ? view->getComponent<tl::ScrollList>() : nullptr;
}

// World length, `depth` ahead of the camera, of `pixels` upright at the centre of `screen`.
float WorldSpan(const tl::Camera& camera, tl::Vec2 screen, float pixels, float depth) {
    const tl::Vec2 centre = screen * 0.5f;
    // Half the length goes to each side of the centre: 100 pixels on a screen 1280 high are
    // measured from 590 to 690. Measuring both points at the same depth makes the distance a
    // length in the world.
    const tl::Vec3 low = camera.screenToWorld({centre.x, centre.y - pixels / 2}, screen, depth);
    const tl::Vec3 high = camera.screenToWorld({centre.x, centre.y + pixels / 2}, screen, depth);
    return (high - low).length();
}

// How much larger than on the reference screen a button looks against the 3D view: the canvas
// follows the screen's width while the camera follows its height, so on a taller screen a
// thumbnail of fixed size would outgrow its button.
float ButtonFit(const tl::Camera& camera, tl::Vec2 screen, const tl::UiRect& button, float depth) {
    // Say the reference is 720 x 1280 and the button 100 high, which is 7.8 % of the view's
    // height. On a 720 x 1600 screen it is still 100 pixels but only 6.25 % of the height, so the
    // result is 0.8 and the thumbnail shrinks to match.
    const float reference =
        WorldSpan(camera, {Modules::KTCScenes.x, Modules::KTCScenes.y}, button.sizeDelta.y, depth);
    const float shown = WorldSpan(camera, screen, button.screenBounds().height, depth);
    // A length of zero on either side gives 1, which avoids a division by zero and a thumbnail
    // scaled to nothing.
    return reference > 0 && shown > 0 ? shown / reference : 1.0f;
}

}  // namespace

void PageConstructHero::StartList(const PageTab& tab) {
    const ObjectRef& content = this->*tab.content;
    if (content) {
        // Runs from the last child to the first, so removing one cannot shift those still to come.
        // The thumbnails are children of their buttons and go with them.
        for (int i = content->childCount() - 1; i >= 0; --i)
            world().destroy(content->child(i));
        if (auto* rect = content->getComponent<tl::UiRect>())
            rect->sizeDelta.x = 0;
    }
    // This flag makes the physics steps build the list; it falls again once the last position has
    // been handled.
    this->*tab.mesLoad = true;
    this->*tab.runLoad = 0;
}

void PageConstructHero::onPhysicsStep() {
    BuildListStep(kRunnerTab);
    BuildListStep(kBoardTab);
}

// Handles one position per call. A position whose entry is empty is still counted, so it leaves a
// gap in the row and the positions go on matching the indexes in the catalogue list and in
// valueScroll.
void PageConstructHero::BuildListStep(const PageTab& tab) {
    if (!(this->*tab.mesLoad))
        return;
    const std::vector<ObjectRef>& list = tab.list();
    const ObjectRef& content = this->*tab.content;
    const ObjectRef& buttonTemplate = this->*tab.itemTemp;
    int& position = this->*tab.runLoad;
    if (content && buttonTemplate && position < static_cast<int>(list.size()) &&
        list[static_cast<size_t>(position)]) {
        const tl::GameObject& entry = *list[static_cast<size_t>(position)];
        const CatalogueEntry shown = tab.entry(entry);
        tl::GameObject& button = world().instantiate(*buttonTemplate, content.get());
        button.setName(shown.code);
        button.setActive(true);
        if (auto* rect = button.getComponent<tl::UiRect>()) {
            // With a width of 104 and a gap of 10 the step is 114: the first button is centred at
            // 62, the second at 176, and after two buttons the content is 238 wide, which leaves a
            // gap at both ends.
            const float step = buttonWidth + buttonGap;
            rect->setAnchoredPosition({buttonGap + step * position + buttonWidth / 2, 0});
            if (auto* holder = content->getComponent<tl::UiRect>())
                holder->sizeDelta.x = buttonGap + step * (position + 1);
        }
        if (tl::GameObject* badge = button.findChild(kBadge)) {
            if (auto* image = badge->getComponent<tl::UiImage>()) {
                image->setSprite(shown.iconSale);
                // Without a sale sprite the badge is made transparent; the object itself stays
                // active.
                image->color.a = shown.iconSale.empty() ? 0.0f : 1.0f;
            }
        }
        tl::GameObject& thumbnail = MakeThumbnail(tab, entry, button);
        if (auto* click = button.getComponent<ChangeImageClick>()) {
            // The button carries what the page needs later: ResetButtonList compares codeObject,
            // and PlaceThumbnails finds the model through thumbnail. A button without this
            // component is passed over by both.
            click->codeObject = shown.code;
            click->target = &gameObject();
            click->thumbnail = &thumbnail;
            // Compared with the current choice, not the one at the start, so a click made while
            // the list is still growing lights the right button when it appears.
            if (shown.code == this->*tab.codeChoose) {
                this->*tab.indexChoose = position;
                click->OpenImageFront();
            } else {
                click->CloseImageFront();
            }
        }
    }
    // Also ends an empty list: the position becomes 1, which is not below 0 entries, so loading
    // stops after one step.
    ++position;
    if (position < static_cast<int>(list.size()))
        return;
    this->*tab.mesLoad = false;
    // Scrolling waits for the last button because the content has its full width only now.
    if (tl::ScrollList* scroll = ListOf(content)) {
        // Without a position for the entry, the list goes as far along as the entry is.
        const int index = this->*tab.indexChoose;
        // At least 1, so a list of one entry does not divide by zero. With five entries, index 2
        // gives 2 / 4 = 0.5, the middle of the list.
        const int last = std::max(static_cast<int>(list.size()) - 1, 1);
        const float along = static_cast<float>(index) / static_cast<float>(last);
        scroll->setNormalizedPosition(HeroCatalogue::At(this->*tab.valueScroll, index, along));
    }
}

// Returns the object that PlaceThumbnails is to move and scale: the runner's copy itself, or for a
// board the holder around it. Both are children of the button, so they are destroyed together with
// it.
tl::GameObject& PageConstructHero::MakeThumbnail(const PageTab& tab, const tl::GameObject& entry,
                                                 tl::GameObject& button) const {
    tl::World& world = this->world();
    const tl::Quat turn = tl::Quat::euler(tab.thumbAngles);
    if (tab.runners) {
        // The origin is only a starting place; PlaceThumbnails moves the copy behind its button
        // once the button is laid out.
        tl::GameObject& copy = world.instantiate(entry, {0, 0, 0}, turn, &button);
        copy.transform().setLocalScale(this->*tab.scaleThumb);
        copy.setActive(true);
        if (auto* hero = copy.getComponent<HeroController>()) {
            hero->SetupShowMenu(2);
            hero->CallAniMenu(hero->aniIdleMenu, 1, true);
        }
        return copy;
    }
    // A board shows its deck to the camera, tipped back a little, and spins in the picture's
    // plane: a holder at the thumbnail's angle turns about its z, the board lies in it.
    tl::GameObject& holder = world.createObject(std::string(entry.name()), &button);
    holder.transform().setRotation(turn);
    holder.transform().setLocalScale(this->*tab.scaleThumb);
    auto& spinner = holder.addComponent<RotateZModels>();
    // Read after the holder has been turned, so the stored angle includes the thumbnail's tilt.
    spinner.originAngle = holder.transform().localEulerAngles();
    tl::GameObject& board = world.instantiate(entry, &holder, tl::Placement::local);
    // The tilt is set on the board, inside the holder, so it stays the same relative to the holder
    // while that one spins.
    board.transform().setLocalRotation(tl::Quat::euler({-70, 0, 0}));
    board.setActive(true);
    return holder;
}

void PageConstructHero::ResetButtonListHero(std::string_view codeActive) {
    ResetButtonList(kRunnerTab, codeActive);
}

void PageConstructHero::ResetButtonListSkis(std::string_view codeActive) {
    ResetButtonList(kBoardTab, codeActive);
}

void PageConstructHero::ResetButtonList(const PageTab& tab, std::string_view codeActive) {
    const ObjectRef& content = this->*tab.content;
    if (!content)
        return;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* click = content->child(i).getComponent<ChangeImageClick>();
        if (!click)
            continue;
        // Every other button is put out in the same pass, so no record of the one lit before is
        // needed.
        if (click->codeObject == codeActive)
            click->OpenImageFront();
        else
            click->CloseImageFront();
    }
}

// ---- thumbnails behind their buttons ----------------------------------------------------------

void PageConstructHero::onLateFrame() {
    PlaceThumbnails(kRunnerTab);
    PlaceThumbnails(kBoardTab);
}

// Repeated each late frame because the buttons move as the list scrolls, while their models must
// be placed in the world anew. It needs the camera on the page's own object, and does nothing for
// the tab whose content is hidden.
void PageConstructHero::PlaceThumbnails(const PageTab& tab) const {
    const ObjectRef& content = this->*tab.content;
    const tl::Camera* camera = gameObject().getComponent<tl::Camera>();
    const tl::InputSystem* input = world().system<tl::InputSystem>();
    if (!content || !camera || !input || !content->activeInHierarchy())
        return;
    const tl::Vec2 screen{static_cast<float>(input->screenWidth()),
                          static_cast<float>(input->screenHeight())};
    const tl::ScrollList* scroll = ListOf(content);
    const tl::UiRect* view = scroll ? scroll->gameObject().getComponent<tl::UiRect>() : nullptr;
    const tl::Vec3 shift = this->*tab.pointThumb;
    const tl::Quat turn = camera->transform().rotation();
    std::optional<float> fit;
    for (int i = 0; i < content->childCount(); ++i) {
        const tl::GameObject& button = content->child(i);
        const auto* click = button.getComponent<ChangeImageClick>();
        const auto* rect = button.getComponent<tl::UiRect>();
        tl::GameObject* thumbnail = click ? click->thumbnail.get() : nullptr;
        // Before its first layout a button has no usable screen position, so its model waits for a
        // later frame.
        if (!thumbnail || !rect || !rect->laidOut())
            continue;
        const tl::Vec2 centre = rect->screenCentre();
        const bool inView = !view || view->containsScreenPoint(centre);
        // Decided by the button's centre alone, so at the edge of the list a model appears or
        // vanishes whole.
        thumbnail->setActive(inView);
        if (!inView)
            continue;
        // Worked out from the first button in view and reused for the rest of this call, since the
        // buttons of a list are made from one template.
        if (!fit)
            fit = ButtonFit(*camera, screen, *rect, shift.z);
        const tl::Vec3 behind = camera->screenToWorld(centre, screen, shift.z);
        // The shift is turned with the camera, so x means right and y up on screen whichever way
        // it looks. It is scaled like the model: a shift of 0.5 at a fit of 0.8 becomes 0.4.
        thumbnail->transform().setPosition(behind +
                                           turn.rotate({shift.x * *fit, shift.y * *fit, 0}));
        thumbnail->transform().setLocalScale(this->*tab.scaleThumb * *fit);
    }
}
