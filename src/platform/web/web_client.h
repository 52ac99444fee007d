#pragma once
// Web requests over libcurl's multi interface, polled from the frame loop: poll() moves every
// transfer on without ever waiting, and hands finished ones to their handles. Requests go only
// to http and https addresses (redirects included); every request has a time-out and a size cap
// on its answer. One client is the process's current one (the game's); tests make their own.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/web_request.h"

namespace tl {

namespace web_detail {
struct Transfer;
struct Curl;
}  // namespace web_detail

class WebClient {
  public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // ---- the process-wide client ----------------------------------------------------------
    static WebClient& current();

    // ---- requests -------------------------------------------------------------------------
    // A form post of `fields` (in order, each name and value percent-encoded on its own).
    WebRequest post(std::string_view url, const std::vector<WebField>& fields,
                    WebLimits limits = {});
    // A plain GET (pictures).
    WebRequest get(std::string_view url, WebLimits limits = {});

    // ---- the frame loop -------------------------------------------------------------------
    // Moves every transfer on without blocking; finished requests become done.
    void poll();
    // Transfers still running (abandoned ones stop at the next poll).
    int running() const;

    // True for an address the client will fetch: "http://" or "https://" (any case) and a host.
    static bool isWebAddress(std::string_view url);

  private:
    WebRequest start(std::string_view url, const std::string* form, WebLimits limits);
    void finish(web_detail::Transfer& transfer, int code);

    std::unique_ptr<web_detail::Curl> curl_;
    std::vector<std::unique_ptr<web_detail::Transfer>> transfers_;
};

}  // namespace tl
