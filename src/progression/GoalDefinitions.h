#pragma once
// The scene's definitions of goals: the reward pictures by reward kind (coins, keys, hoverboards,
// head starts, score boosters), a picture and a track token for each mission kind, a track
// model for each challenge letter. They reach the state block when the scene is created, before
// any page starts, so the dialogs, the record checks and the track all read the same lists.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

struct MissionDefinition {
    static void describe(tl::TypeBuilder<MissionDefinition>& type);

    std::string icon;  // sprite name
    ObjectRef model;   // the token on the track
};

struct LetterDefinition {
    static void describe(tl::TypeBuilder<LetterDefinition>& type);

    std::string value;  // one letter
    ObjectRef model;    // the letter on the track
};

class GoalDefinitions : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "GoalDefinitions";
    static void describe(tl::TypeBuilder<GoalDefinitions>& type);

    // ---- editor values --------------------------------------------------------------------
    std::vector<std::string> listIconBonus;  // sprite names by reward kind
    std::vector<MissionDefinition> listMissions;
    std::vector<LetterDefinition> listChallenge;

  protected:
    void onCreate() override;
};
