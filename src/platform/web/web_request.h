#pragma once
// One web request as its owner sees it: a handle that is polled between frames until it is
// done. Done means finished either way: with an answer (status and body) or with an error.
// Dropping the handle (or calling release) abandons the request; its transfer stops at the next
// poll and nothing of it is delivered.
//
//   WebRequest request = WebClient::current().post(url, {{"table", "useTramloop"}});
//   co_await WaitUntil{[&] { return request.isDone(); }};
//   if (request.error().empty()) use(request.text());

#include <cstddef>
#include <memory>
#include <string>

namespace tl {

// A form field: its name and value are percent-encoded separately.
struct WebField {
    std::string name;
    std::string value;
};

struct WebLimits {
    // The whole request, connecting included; when it runs out the request ends with an error.
    float timeoutSeconds = 20;
    // Answers larger than this end with an error ("the answer is larger than N bytes").
    std::size_t maxBytes = 256 * 1024;
};

namespace web_detail {
struct Result {
    bool done = false;
    int status = 0;
    std::string body;
    std::string error;
};
}  // namespace web_detail

class WebRequest {
  public:
    WebRequest() = default;  // no request: never done
    explicit WebRequest(std::shared_ptr<const web_detail::Result> result)
        : result_(std::move(result)) {}

    bool valid() const { return result_ != nullptr; }
    bool isDone() const { return result_ && result_->done; }
    // Why it failed: a transport error ("Couldn't connect to server", a time-out), a refused
    // address, an oversized answer, or "HTTP 500" for an answer outside 2xx. Empty while it
    // runs and when it succeeded.
    const std::string& error() const { return result_ ? result_->error : empty(); }
    // The HTTP status; 0 without an answer.
    int status() const { return result_ ? result_->status : 0; }
    // The answer's body (also for a non-2xx status); pictures are bytes in the same string.
    const std::string& text() const { return result_ ? result_->body : empty(); }
    void release() { result_.reset(); }

  private:
    static const std::string& empty() {
        static const std::string nothing;
        return nothing;
    }
    std::shared_ptr<const web_detail::Result> result_;
};

}  // namespace tl
