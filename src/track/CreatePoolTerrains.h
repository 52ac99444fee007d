#pragma once
// The pool of terrain blocks: one ready-made block object for every code of every scene, built
// once per process, one block per physics step, so a loading screen stays responsive and can show
// the fraction built. The terrain stream only activates, moves and deactivates these blocks.
//
// A scene is an ordered list of block codes; scene i's blocks are listUseTerrain[i], one per
// code in the same order. A code listed twice gives two blocks; no block is shared.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class TerrainInformation;

// The codes of one scene. Content writes {"listTerrain": ["A01", "A02"]}; the file and field it
// came from are kept so that faults found later, against the templates and the stream's scene
// lists, can name them.
struct ListCodeTerrain {
    ListCodeTerrain() = default;
    explicit ListCodeTerrain(std::vector<std::string> listTerrainInput)
        : listTerrain(std::move(listTerrainInput)) {}

    std::vector<std::string> listTerrain;
    std::string file;   // where content wrote it
    std::string where;  // its field in that file
};

// The built blocks of one scene.
struct ListUseTerrain {
    ListUseTerrain() = default;
    explicit ListUseTerrain(std::vector<ObjectRef> listTerrainInput)
        : listTerrain(std::move(listTerrainInput)) {}

    std::vector<ObjectRef> listTerrain;
};

class CreatePoolTerrains : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "CreatePoolTerrains";
    static void describe(tl::TypeBuilder<CreatePoolTerrains>& type);

    // ---- editor values --------------------------------------------------------------------
    // One template per block design, each with a TerrainInformation naming its code.
    std::vector<ObjectRef> listTypeTerrain;
    std::vector<ListCodeTerrain> listSceneTerrain;

    // ---- built ----------------------------------------------------------------------------
    std::vector<ListUseTerrain> listUseTerrain;
    int totalObject = 0;
    int runTime = 0;
    bool mesStart = false;
    int indexI = 0, indexJ = 0;
    std::vector<ObjectRef> listTerrainNow;

    // ---- operations -----------------------------------------------------------------------
    // Starts the build. Throws ContentError, naming the file, the scene and the code, for a
    // code that names no template.
    void CallStart();
    // The fraction built, 0..1; 1 for a pool with nothing to build.
    float GetPercent() const;
    bool IsComplete() const { return runTime >= totalObject; }
    // Builds the next block; what each physics step does while the build runs.
    void BuildNextBlock();

    // ---- lookups --------------------------------------------------------------------------
    // The first template whose code is `code`, or none.
    const tl::GameObject* FindTemplate(std::string_view code) const;
    static TerrainInformation* InformationOf(const ObjectRef& block);

  protected:
    void onCreate() override;
    void onPhysicsStep() override;
};
