#pragma once
// The online dialog's ranking panel: when it opens, the dialog posts the best score and, once
// the post is confirmed, shows the multiplayer list with the players' avatars. Each opening
// starts over: the retries of the one before stop and its late answer is dropped.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/ModulesTypes.h"
#include "online/ScoreClient.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class MessageNetwork : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessageNetwork";
    static void describe(tl::TypeBuilder<MessageNetwork>& type);

    // ---- editor values: the ranking panel ---------------------------------------------------
    ObjectRef panelRanking;
    ObjectRef listTempMultiplayer, parentListMultiplayer;
    tl::Vec3 pointListMultiplayer{0, 0, 0};
    ObjectRef textLoading;

    // ---- state ------------------------------------------------------------------------------
    ObjectRef panelTopMultiplayer;
    std::shared_ptr<ScoreClient::AvatarCache> listAvatarMultiPlayer;
    bool statusPost = false;

    // ---- operations -------------------------------------------------------------------------
    // The ranking panel opened.
    void StartLoadRanking();
    // Waits for the confirmed post (again after 1 s), then reads the multiplayer list.
    void PostDataMultiplayer();

  private:
    tl::Routine GetDataMultiplayer(std::uint64_t generation);

    std::uint64_t generation_ = 0;
};
