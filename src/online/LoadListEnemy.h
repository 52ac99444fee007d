#pragma once
// The opponent list loader: at every reset for a new run it clears the opponent list of the
// state block and fills it again from the country list, keeping the players whose score is at
// least the player's best, in the order the server sends them (highest first). The run screen
// shows them while the player closes in.
//
// Only the latest reset's answer may write: each start has a generation, and a reset cancels
// the retries of the one before. One loader lives in the game scene; the state block's reset
// reaches it through StartOver().

#include <cstdint>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class LoadListEnemy : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "LoadListEnemy";
    static void describe(tl::TypeBuilder<LoadListEnemy>& type);

    // ---- state ----------------------------------------------------------------------------
    bool statusPost = false;

    // ---- operations -----------------------------------------------------------------------
    // The run-start entry point: a new empty opponent list, then the post and the country list
    // (country opponents) or the friends path.
    void CallStart();
    // Waits for the confirmed post (again after 1 s), then reads the country list.
    void PostScoreWorld();
    // CallStart of the scene's loader, when there is one.
    static void StartOver();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    tl::Routine GetScoreCountry(std::uint64_t generation);

    std::uint64_t generation_ = 0;
};
