#pragma once
// The endless track. A short row of terrain blocks lies end to end along the forward axis; the
// runner stays near the origin and, after each frame's other work, every block moves towards it
// by the distance the game speed gives. The block that has passed behind the runner is retired
// and a new one is laid at the far end, following the code list of the current scene (and now
// and then one of a block's variants in its place).
//
// It also raises the game speed during a run, switches between normal scenes and bonus scenes
// (a bonus scene flies in backwards, then reverses and is run forwards), saves and restores the
// position in the scene so the next run and the menu show the same street, adds the distance
// score and drives the next-target panel of the run screen.
//
// One sits on the main camera for the whole game scene; the blocks come from the pool.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class CreatePoolTerrains;
class TerrainInformation;

// A saved track position: scene, index in its code list of the oldest placed block, that
// block's forward coordinate and the ground height under the runner.
struct PointRunTerrain {
    float scene = 0;
    float index = 0;
    float z = 0;
    float ground = 0;
    bool operator==(const PointRunTerrain&) const = default;
};

class TerrainController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "TerrainController";
    static void describe(tl::TypeBuilder<TerrainController>& type);

    // ---- editor values: scenes ------------------------------------------------------------
    int indexScenesNow = 0;
    std::vector<int> listIndexScenesNormal;
    std::vector<int> listIndexScenesBonus;
    // Blocks laid when a forward row is (re)built, and the variant search's skipped window.
    int maxShowTerrainFront = 4;
    // Blocks laid when a bonus scene is built backwards.
    int maxShowTerrainBack = 4;

    // ---- editor values: speed, score and slide --------------------------------------------
    float numEditSpeed = 0.75f;  // metres per second per unit of game speed
    float pointBySpeed = 1.0f;   // score per metre
    float timeChangeSpeed = 3.0f;
    float stepSpeedMove = 0.001f;
    float destanShowMore = 15.0f;  // how far behind the runner a block goes before retiring
    float distanEffect = 3.0f;     // length of the game-over slide
    float speedEffect = 0.25f;     // slide per frame

    // ---- editor values: target-passed effect ----------------------------------------------
    ObjectRef effectAvatar;
    ObjectRef containEffectAvatar;

    // ---- state ----------------------------------------------------------------------------
    int originMaxShowFront = 4, originMaxShowBack = 4;
    int runFront = 1;                        // 1 forward, -1 the bonus fly-in
    std::vector<ObjectRef> listShowTerrain;  // placed blocks, oldest first
    int runCodeTerrain = 0;                  // scene position of the next block to lay
    float pointCodeTerrain = 0;              // where an empty row's first block goes
    std::string listCodeTerrain;             // codes still to replay, joined by ";"
    tl::Handle<CreatePoolTerrains> poolTerrains;
    float oldSpeedGame = 1.0f;
    int oldIndexScenesNow = -1;  // the normal scene to return to after a bonus scene
    float pointFirst = 0;
    float oldTimeEffect = 0, oldTimeLoad = 0;

    // ---- the row --------------------------------------------------------------------------
    // Rebuilds the row at the saved track position and starts the speed curve.
    void ResetTerrain();
    // A new normal scene (-1: drawn, unless a bonus scene is being left: then its scene).
    void SetNewScene(int indexScene);
    // Lays a bonus scene backwards and starts its fly-in.
    void SetBonusScene();
    // Lays one block; `handleSafe` spreads its reset over the following frames.
    void AddNewTerrain(bool handleSafe);

    // ---- after each frame's other work ----------------------------------------------------
    // The game-over slide, or in play: the row moves, the block behind retires and one is laid,
    // the score grows and the next-target panel follows it.
    void MoveTerrain();

    // ---- the saved position ---------------------------------------------------------------
    // Also fills listCodeTerrain with the codes to replay.
    PointRunTerrain GetPointRunTerrain();
    void GetListCodeTerrainNow();

    // ---- timed steps ----------------------------------------------------------------------
    void UpdateSpeedMap();
    void UpdateSpeedBack();

    // ---- the next-target panel ------------------------------------------------------------
    // A short-lived copy of the effect template showing the picture of the image `pictureFrom`
    // and `newName`; at most one each 0.2 s.
    void CreateEffectAvatar(const tl::GameObject* pictureFrom, const std::string& newName);
    // Puts the picture at `url` into the panel's "Avatar" once it has arrived; at most one
    // request each 0.2 s, none for the "Null" of a friend without a picture.
    void LoadImage(const std::string& url);

    // ---- what others read -----------------------------------------------------------------
    // The scene's codes and blocks; empty for an index outside the pool.
    const std::vector<std::string>& CodesOfScene(int scene) const;
    const std::vector<ObjectRef>& BlocksOfScene(int scene) const;
    bool IsNormalScene(int scene) const;
    bool IsBonusScene(int scene) const;
    // A block's length along the track; 0 for none.
    static float LengthOf(const ObjectRef& block);
    // The tutorial runs (it only ever cycles the first blocks of its scene).
    static bool TutorialRuns();
    // "0000123": the score rounded, at least 7 digits.
    static std::string ScoreText(float score);

  protected:
    void onCreate() override;
    void onLateFrame() override { MoveTerrain(); }

  private:
    // ---- laying (TerrainController.cpp) ---------------------------------------------------
    void ReverseToBonusRoad(bool handleSafe);
    ObjectRef ChooseBlock(const std::vector<ObjectRef>& blocks);
    int FindVariant(const std::vector<ObjectRef>& blocks, const std::string& code) const;
    void Place(const ObjectRef& block, bool handleSafe);
    void ClearRow();
    void Retire();

    // ---- per frame (TerrainControllerFrame.cpp) -------------------------------------------
    void GameOverSlide();
    void MoveRow(float step);
    void RetireBehind();
    void AddScore(float step);
    void UpdateTargetPanel();
    void PassTarget();
    tl::Routine FetchAvatar(std::string url);

    // ---- scenes (TerrainControllerScenes.cpp) ---------------------------------------------
    void CheckContent() const;
    void RestoreSavedPosition();
    int DrawOtherNormalScene() const;
};
