#pragma once
// The runner page: every runner and every hoverboard of the game on two tabs, one of them in a
// large 3D preview, to buy with coins and choose for the next runs. Each tab's list is built
// one button per physics step; a button lights up for the entry shown and holds a small 3D
// thumbnail (the hoverboards' spin while lit). Runners greet the player with a voice line. A
// purchase or a choice is saved and sets statusGame to over, so play rebuilds the menu with it.
//
// The two tabs work alike; what differs (the lists, the saved codes, the labels) is one
// PageTab each, in PageConstructHeroTabs.cpp.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

struct PageTab;

class PageConstructHero : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PageConstructHero";
    static void describe(tl::TypeBuilder<PageConstructHero>& type);

    // ---- editor values: counters, tabs, buy buttons and descriptions ----------------------
    ObjectRef textKey, textCoin, textHighScore;
    ObjectRef panelBuyHero, panelBuySkis;
    ObjectRef textValueHero, textValueSkis;
    ObjectRef textNoteHero, textNoteSkis;

    // ---- editor values: the lists and the previews ----------------------------------------
    ObjectRef contentHero, contentSkis;    // the scrolled contents of the two lists
    ObjectRef itemTempHero, itemTempSkis;  // list button templates (with a ChangeImageClick)
    tl::Vec3 pointShowHero{0, 0, 0}, pointShowSkis{0, 0, 0};
    // Thumbnails: z is their distance from the camera, x and y a shift (camera right and up,
    // world units) from the point behind their button's centre.
    tl::Vec3 pointShowThumHero{0, 0, 8}, pointShowThumSkis{0, 0, 8};
    tl::Vec3 scaleShowHero{1, 1, 1}, scaleShowSkis{1, 1, 1}, scaleShowThumHero{1, 1, 1},
        scaleShowThumSkis{1, 1, 1};
    tl::Color colorError{1, 0, 0, 1};
    // The buy button's face while a refusal shows, dark so the red text reads on it.
    tl::Color colorErrorFace{0.13f, 0.18f, 0.28f, 1};
    std::vector<float> valueScrollHero, valueScrollSkis;  // list position by entry index
    std::vector<SoundClip> audioHero;                     // voice lines, in listHeroUse order
    ObjectRef iconHeroSale, iconSkisSale;
    // List buttons: width and gap in reference units.
    float buttonWidth = 104, buttonGap = 10;

    // ---- state ----------------------------------------------------------------------------
    tl::Color colorOriginButBuyHero{1, 1, 1, 1}, colorOriginButBuySkis{1, 1, 1, 1};
    tl::Color colorOriginFaceHero{1, 1, 1, 1}, colorOriginFaceSkis{1, 1, 1, 1};
    std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
    ObjectRef heroChooseShow;
    std::string codeHeroChoose = "001", codeSkisChoose = "001";
    int indexChooseHero = 0, indexChooseSkis = 0;
    bool mesLoadListHero = false;
    int runLoadListHero = 0;
    bool mesLoadListSkis = false;
    int runLoadListSkis = 0;
    bool showErrorHero = false, showErrorSkis = false;

    // ---- editor values: labels ------------------------------------------------------------
    ObjectRef textCharactersA, textCharactersB, textHoverboardA, textHoverboardB, textPlay,
        textTitle;

    // ---- opening and the tabs (PageConstructHero.cpp) -------------------------------------
    void CallStart();
    void ChangeAllLanguage();
    void ButtonBuyHeroClick(bool playAudio);
    void ButtonBuySkisClick(bool playAudio);
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void PlayAudioHero(const SoundClip& audioPlay);
    static void SetLayerRecursively(tl::GameObject* obj, std::string_view newLayer);

    // ---- the entry shown, buying and choosing (PageConstructHeroShow.cpp) -----------------
    void ButtonHeroClick(std::string_view codeHero);
    void ButtonSkisClick(std::string_view codeSkis);
    void LoadHeroChoose();
    void LoadSkisChoose();
    void ButtonCoinHeroClick();
    void ButtonCoinSkisClick();
    void ShowMessageErrorHero(const std::string& textError);
    void ShowMessageErrorSkis(const std::string& textError);
    void ResetValueOriginHero();
    void ResetValueOriginSkis();

    // ---- the lists (PageConstructHeroList.cpp) --------------------------------------------
    void ResetButtonListHero(std::string_view codeActive);
    void ResetButtonListSkis(std::string_view codeActive);

  protected:
    void onPhysicsStep() override;
    void onLateFrame() override;

  private:
    void OpenTab(const PageTab& tab, bool playAudio);
    void ShowEntry(const PageTab& tab, const tl::GameObject& entry);
    void BuyOrChoose(const PageTab& tab);
    void ShowMessageError(const PageTab& tab, const std::string& textError);
    void ResetValueOrigin(const PageTab& tab);
    void StartList(const PageTab& tab);
    void BuildListStep(const PageTab& tab);
    void ResetButtonList(const PageTab& tab, std::string_view codeActive);
    void PlaceThumbnails(const PageTab& tab) const;
    tl::GameObject& MakeThumbnail(const PageTab& tab, const tl::GameObject& entry,
                                  tl::GameObject& button) const;
};
