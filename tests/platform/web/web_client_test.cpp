// The web client against a real HTTP server on loopback: form posts with every field encoded on
// its own, GETs, status and error per request, the time-out, the size cap, http(s) only, and
// polling that never waits.

#include "platform/web/web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/web/form_encoding.h"
#include "support/local_http_server.h"

namespace tl::test {
namespace {

// Polls until the request is done (or ten seconds pass, which fails the test).
void PollUntilDone(WebClient& client, const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper returns from the helper alone: after a time-out the calling
    // test still runs its own expectations.
    ASSERT_TRUE(request.isDone());
}

// SetUp adds the routes before start(), because from then on the server thread reads them. The
// client is the last member, so it is destroyed first, while the server it may still be talking to
// is running.
class WebClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.routes().Post("/echo",
                             [](const httplib::Request& request, httplib::Response& response) {
                                 std::string fields;
                                 // The parameters come from a multimap sorted by name, so this
                                 // list is alphabetical while request.body keeps the order sent.
                                 for (const auto& [name, value] : request.params)
                                     fields += "[" + name + "]=[" + value + "]";
                                 response.set_content(request.body + "\n" + fields, "text/plain");
                             });
        server.routes().Get("/bytes",
                            [](const httplib::Request& request, httplib::Response& response) {
                                const size_t size = std::stoul(request.get_param_value("size"));
                                // The byte 0x89 is neither ASCII nor valid UTF-8 on its own, so a
                                // body treated as text on the way would not come back equal.
                                response.set_content(std::string(size, '\x89'), "image/png");
                            });
        server.routes().Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("<html>Internal error</html>", "text/html");
        });
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            response.set_content("late", "text/plain");
        });
        server.routes().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        server.routes().Get("/to-bytes", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/bytes?size=3");
        });
        base = server.start();
    }

    LocalHttpServer server;
    std::string base;
    WebClient client;
};

TEST_F(WebClientTest, FormFieldsAreEncodedOneByOneAndArriveWhole) {
    // The values hold the characters that carry meaning in a form. An & left plain in the name
    // would start a second field called score, a plain + would be read back as a space, and %20
    // would be decoded unless its own % is encoded.
    const std::vector<WebField> fields = {
        {"table", "useTramloop"},
        {"name", "Ann&score=99999"},
        {"avatar", "https://graph.example/123/picture?g&width=128&height=128"},
        {"country", "Đức Việt"},
        {"fail", "a+b=c;d%20"},
    };
    // A space becomes %20 and not +, ü becomes its two UTF-8 bytes C3 BC, and ~._- stay as they
    // are. The = and & that separate names and fields stay plain; those inside a value become %3D
    // and %26.
    EXPECT_EQ(encodeForm({{"a b", "x&y=z"}, {"ü", "~._-"}}), "a%20b=x%26y%3Dz&%C3%BC=~._-");

    const WebRequest request = client.post(base + "/echo", fields);
    EXPECT_FALSE(request.isDone());
    PollUntilDone(client, request);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.status(), 200);
    // The body in the fields' order, and the server reads exactly these five values back.
    EXPECT_EQ(request.text(),
              encodeForm(fields) +
                  "\n[avatar]=[https://graph.example/123/picture?g&width=128&height=128]"
                  "[country]=[Đức Việt][fail]=[a+b=c;d%20][name]=[Ann&score=99999]"
                  "[table]=[useTramloop]");
}

TEST_F(WebClientTest, EachRequestReportsItsOwnOutcome) {
    const WebRequest picture = client.get(base + "/bytes?size=1000");
    const WebRequest failing = client.get(base + "/fail");
    const WebRequest missing = client.get(base + "/nothing-here");
    const WebRequest redirected = client.get(base + "/to-bytes");
    for (const WebRequest* request : {&picture, &failing, &missing, &redirected})
        PollUntilDone(client, *request);

    EXPECT_EQ(picture.error(), "");
    EXPECT_EQ(picture.text(), std::string(1000, '\x89'));
    EXPECT_EQ(redirected.text(), "\x89\x89\x89");
    // An answer outside 2xx is an error, with its status and body kept.
    EXPECT_EQ(failing.error(), "HTTP 500");
    EXPECT_EQ(failing.status(), 500);
    EXPECT_EQ(failing.text(), "<html>Internal error</html>");
    EXPECT_EQ(missing.error(), "HTTP 404");
    // The four handles are still alive here, so a finished request no longer counts as running.
    EXPECT_EQ(client.running(), 0);
}

TEST_F(WebClientTest, TheTimeOutAndTheSizeCapEndARequestWithAnError) {
    // The route answers after 0.6 seconds, three times the limit given here.
    const WebRequest slow = client.get(base + "/slow", {.timeoutSeconds = 0.2f});
    const WebRequest large = client.get(base + "/bytes?size=5000", {.maxBytes = 4096});
    // The cap includes its own value: 4096 bytes pass where 5000 fail.
    const WebRequest fits = client.get(base + "/bytes?size=4096", {.maxBytes = 4096});
    PollUntilDone(client, slow);
    PollUntilDone(client, large);
    PollUntilDone(client, fits);
    EXPECT_NE(slow.error(), "");
    // Zero stands for no HTTP answer at all, unlike the 500 and 404 that come with an error text
    // of their own.
    EXPECT_EQ(slow.status(), 0);
    EXPECT_EQ(slow.text(), "");
    EXPECT_EQ(large.error(), "the answer is larger than 4096 bytes");
    EXPECT_EQ(large.text(), "");
    EXPECT_EQ(fits.error(), "");
    EXPECT_EQ(fits.text().size(), 4096u);
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const std::string url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "Null", "", "javascript:alert(1)", "http://",
          "http:///path", "gopher://127.0.0.1:70/", "http://exa mple.com/"}) {
        const WebRequest request = client.get(url);
        // No poll has run for it, so get() itself refuses the address before anything is started.
        EXPECT_TRUE(request.isDone()) << url;
        EXPECT_EQ(request.error(), "not an http or https address") << url;
    }
    EXPECT_EQ(client.running(), 0);
    EXPECT_TRUE(WebClient::isWebAddress("HTTPS://pics.example/a.png"));

    // Nor does a redirect lead anywhere else.
    const WebRequest redirected = client.get(base + "/to-file");
    PollUntilDone(client, redirected);
    EXPECT_NE(redirected.error(), "");
    EXPECT_EQ(redirected.text(), "");
}

TEST_F(WebClientTest, PollingNeverWaitsAndAbandonedRequestsStop) {
    WebRequest slow = client.get(base + "/slow");
    // The server holds the answer back: polls come back at once, the request still pending.
    for (int i = 0; i < 20; ++i)
        client.poll();
    // Twenty polls without a pause take far less than the route's 0.6 seconds; a poll that waited
    // for the answer would leave the request done.
    EXPECT_FALSE(slow.isDone());
    EXPECT_EQ(client.running(), 1);
    // Letting go of the handle is what abandons the request; the next poll drops it from the count
    // without waiting for the server.
    slow.release();
    client.poll();
    EXPECT_EQ(client.running(), 0);

    // No server at all: the request fails instead of hanging.
    LocalHttpServer closed;
    // Starting a server and stopping it yields a loopback port that was free a moment ago and has
    // no listener now.
    const std::string gone = closed.start();
    closed.routes().stop();
    const WebRequest refused = client.post(gone + "/x", {{"a", "b"}});
    PollUntilDone(client, refused);
    EXPECT_NE(refused.error(), "");
    EXPECT_EQ(refused.status(), 0);
}

}  // namespace
}  // namespace tl::test
