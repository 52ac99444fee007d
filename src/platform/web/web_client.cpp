/*
 * Runs HTTP transfers on one curl multi handle. post and get both go through start, which sets up
 * a Transfer and returns a handle sharing its Result. Each poll drops abandoned transfers, lets
 * curl work, then passes completed ones to finish, which fills in the Result and destroys the
 * Transfer. Nothing advances between polls, so poll has to be called repeatedly.
 */
#include "platform/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/web/form_encoding.h"

namespace tl {

namespace web_detail {

struct Curl {
    CURLM* multi = nullptr;
};

// One running transfer: the easy handle, what it sends and what it has received so far. The
// result is shared with the request's handle; when the client holds the only reference the
// owner has let go and the transfer is stopped.
struct Transfer {
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    // Set by receive, so that finish can tell an oversized answer from other write errors.
    bool tooLarge = false;
    curl_slist* headers = nullptr;
    std::shared_ptr<web_detail::Result> result;
    // curl writes here during the transfer, so the buffer has to live as long as the easy handle.
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle when this runs.
    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

}  // namespace web_detail

namespace {

using web_detail::Transfer;

size_t receive(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // An exact fit is accepted: with a cap of 100 and 90 bytes held, 10 more pass and 11 stop the
    // transfer. Returning fewer bytes than were offered makes curl end it with a write error.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

}  // namespace

WebClient::WebClient() : curl_(std::make_unique<web_detail::Curl>()) {
    static std::once_flag initialised;
    // The global set-up runs once per process, however many clients are made, and before the first
    // handle exists.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_->multi = curl_multi_init();
}

WebClient::~WebClient() {
    // The order matters: easy handles leave the multi handle, then are cleaned up with their
    // transfers, and the multi handle goes last.
    for (const auto& transfer : transfers_)
        curl_multi_remove_handle(curl_->multi, transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(curl_->multi);
}

WebClient& WebClient::current() {
    static WebClient client;
    return client;
}

bool WebClient::isWebAddress(std::string_view url) {
    std::string start(url.substr(0, 8));
    std::transform(start.begin(), start.end(), start.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t scheme = start.starts_with("https://") ? 8 : start.starts_with("http://") ? 7 : 0;
    return scheme > 0 && url.size() > scheme && url[scheme] != '/';
}

WebRequest WebClient::post(std::string_view url, const std::vector<WebField>& fields,
                           WebLimits limits) {
    const std::string form = encodeForm(fields);
    return start(url, &form, limits);
}

WebRequest WebClient::get(std::string_view url, WebLimits limits) {
    return start(url, nullptr, limits);
}

WebRequest WebClient::start(std::string_view url, const std::string* form, WebLimits limits) {
    auto result = std::make_shared<web_detail::Result>();
    // Refuses spaces, control characters and DEL anywhere in the address. The cast lets bytes from
    // 0x80 up through.
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
    if (!isWebAddress(url) || !plain) {
        // A refused address gives a request that is already done, so callers handle it like any
        // other failure.
        result->done = true;
        result->error = "not an http or https address";
        return WebRequest(result);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->maxBytes = limits.maxBytes;
    transfer->result = result;
    CURL* easy = transfer->easy;
    // A string_view need not end in a null character, which curl expects; curl keeps its own copy
    // of the address.
    const std::string address(url);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    // At least 1 ms, because curl takes 0 as no time-out. The default 20 seconds gives 20000 ms,
    // with connecting capped at 10000.
    const long milliseconds = std::max(1L, static_cast<long>(limits.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(milliseconds, 10000L));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
    // curl keeps this raw address. It stays valid when the unique_ptr moves into transfers_, as
    // the Transfer itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Refuses an answer whose announced length is too large; receive counts the bytes when no
    // length is announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tramloop");
    if (form) {
        // The size must be set before COPYPOSTFIELDS, which uses it to know how much to copy.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->c_str());
        // No "Expect: 100-continue" round trip for the small forms of the game.
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    if (curl_multi_add_handle(curl_->multi, easy) != CURLM_OK) {
        result->done = true;
        result->error = "the request could not be started";
        return WebRequest(result);
    }
    transfers_.push_back(std::move(transfer));
    return WebRequest(result);
}

void WebClient::poll() {
    // Requests nobody waits for any more stop before they transfer anything further.
    std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& transfer) {
        // A count of 1 means only the transfer still holds the result, so no handle can read it.
        if (transfer->result.use_count() > 1)
            return false;
        curl_multi_remove_handle(curl_->multi, transfer->easy);
        return true;
    });
    if (transfers_.empty())
        return;
    int stillRunning = 0;
    curl_multi_perform(curl_->multi, &stillRunning);
    int queued = 0;
    // finish removes the easy handle, which invalidates message, so the result code is passed by
    // value.
    while (CURLMsg* message = curl_multi_info_read(curl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        finish(*transfer, message->data.result);
    }
}

void WebClient::finish(Transfer& transfer, int code) {
    web_detail::Result& result = *transfer.result;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    result.body = std::move(transfer.body);
    // Tested before the general error, since stopping in receive also reports a failure code.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
        result.body.clear();
    } else if (code != CURLE_OK) {
        // The error buffer can be empty, in which case curl's general text for the code is used.
        result.error = transfer.errorText[0] ? transfer.errorText
                                             : curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (status < 200 || status > 299) {
        result.error = "HTTP " + std::to_string(status);
    }
    result.done = true;
    // Removal comes before the erase, which destroys transfer; the reference must not be used
    // afterwards.
    curl_multi_remove_handle(curl_->multi, transfer.easy);
    std::erase_if(transfers_,
                  [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

int WebClient::running() const {
    return static_cast<int>(transfers_.size());
}

}  // namespace tl
