#pragma once
// The score client's world: an empty store in a temporary folder, the state block at its
// initial values with its addresses on a scripted HTTP server of the test, a fixed device id,
// and a world whose frames poll the web. A frame is 1/60 s of game time and lets a moment of
// real time pass, so the servers can answer.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/scene/world.h"
#include "platform/storage/temp_dir.h"
#include "platform/web/support/local_http_server.h"

namespace tl::test {

class OnlineFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDeviceId = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

    void SetUp() override;
    void TearDown() override;

    // The scripted server: `answer` gives the body (and status) for each script by name.
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Script = std::function<Reply(const std::string& script, const httplib::Request&)>;
    void StartServer(Script answer);
    // Requests the scripted server got for `script` so far.
    int Requests(const std::string& script);
    // The form of the last request to `script`, as the server decoded it.
    std::map<std::string, std::string> LastForm(const std::string& script);

    // Frames until `condition` holds (false when it did not within `seconds` of real time).
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10);
    void Frames(int count);

    TempDir dir;
    World world;
    LocalHttpServer server;

  private:
    Script answer_;
    std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::map<std::string, std::string>> forms_;
};

}  // namespace tl::test
