/*
 * Gives each score client test a clean state and a scripted HTTP server, and steps the world until
 * the web answers. SetUp and TearDown reset the same process-wide state from both ends. Server
 * threads record each request under mutex_, and the test thread reads the records back through
 * Requests and LastForm. StartServer must come before the first request, since it sets the address
 * the client posts to.
 */
#include "online/support/online_fixture.h"

#include <chrono>
#include <thread>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "online/OnlineComponents.h"
#include "online/ScoreClient.h"
#include "platform/device/device.h"
#include "platform/storage/settings_store.h"
#include "platform/web/web_client.h"
#include "platform/web/web_system.h"

namespace tl::test {

void OnlineFixture::SetUp() {
    registerOnlineComponents();
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
    Device::overrideUniqueId(kDeviceId);
    Device::overrideSystemLanguage("Unknown");
    // A running post is shared by later calls, so one left over from another test would be joined
    // instead of a new one being sent.
    ScoreClient::ForgetPost();
    world.addSystem<WebSystem>(WebClient::current());
}

void OnlineFixture::TearDown() {
    ScoreClient::ForgetPost();
    // The store is let go here, while dir, a member that outlives TearDown, still exists.
    SettingsStore::setCurrent(nullptr);
    Device::overrideUniqueId(std::nullopt);
    Device::overrideSystemLanguage(std::nullopt);
    Modules::RestoreInitialValues();
}

void OnlineFixture::StartServer(Script answer) {
    answer_ = std::move(answer);
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        const std::string script = request.path.substr(1);
        Reply reply;
        {
            // The lock ends before answer_ runs, so a script may block while the test reads the
            // counts.
            std::lock_guard lock(mutex_);
            ++counts_[script];
            auto& form = forms_[script];
            // Without this, fields of an earlier request would linger in the last form.
            form.clear();
            for (const auto& [name, value] : request.params)
                form[name] = value;
        }
        reply = answer_(script, request);
        response.status = reply.status;
        response.set_content(reply.body, "text/plain");
    };
    server.routes().Post(R"(/.*)", handle);
    server.routes().Get(R"(/.*)", handle);
    Modules::SetServerAddress(server.start() + "/");
}

int OnlineFixture::Requests(const std::string& script) {
    std::lock_guard lock(mutex_);
    return counts_[script];
}

std::map<std::string, std::string> OnlineFixture::LastForm(const std::string& script) {
    std::lock_guard lock(mutex_);
    return forms_[script];
}

// The condition is tested before the deadline and before any frame, so one that already holds
// returns true without stepping the world.
bool OnlineFixture::RunUntil(const std::function<bool()>& condition, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frames(1);
    }
    return true;
}

void OnlineFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        world.step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace tl::test
