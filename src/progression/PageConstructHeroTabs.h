#pragma once
// What the runner tab and the hoverboard tab of the runner page each read and write: the
// catalogue list and the player's saved codes, the page's fields of that tab, its texts and
// the operation names its list buttons and its refusal timer call.

#include <string>
#include <vector>

#include "core/ModulesTypes.h"
#include "localization/AllLanguages.h"
#include "platform/base/math.h"
#include "progression/HeroCatalogue.h"
#include "progression/PageConstructHero.h"

struct PageTab {
    bool runners;
    std::vector<ObjectRef>& (*list)();
    std::vector<std::string>& (*unlocked)();
    std::string& (*chosen)();
    void (*saveUnlocked)();
    void (*saveChosen)();
    HeroCatalogue::EntryOf entry;
    AllLanguages::TextList AllLanguages::*info;

    ObjectRef PageConstructHero::*panel;
    ObjectRef PageConstructHero::*otherPanel;
    ObjectRef PageConstructHero::*textValue;
    ObjectRef PageConstructHero::*textNote;
    ObjectRef PageConstructHero::*content;
    ObjectRef PageConstructHero::*itemTemp;
    ObjectRef PageConstructHero::*iconSale;
    std::string PageConstructHero::*codeChoose;
    int PageConstructHero::*indexChoose;
    bool PageConstructHero::*mesLoad;
    int PageConstructHero::*runLoad;
    bool PageConstructHero::*showError;
    std::vector<float> PageConstructHero::*valueScroll;
    tl::Vec3 PageConstructHero::*pointThumb;
    tl::Vec3 PageConstructHero::*scaleThumb;
    tl::Color PageConstructHero::*colorOrigin;
    tl::Color PageConstructHero::*faceOrigin;
    std::string PageConstructHero::*valueOrigin;
    tl::Vec3 thumbAngles;
    const char* pickOperation;   // what its list buttons call with their code
    const char* resetOperation;  // what restores its buy button after a refusal
};

extern const PageTab kRunnerTab;
extern const PageTab kBoardTab;
