/*
 * Puts the score service behind an HTTP server: a POST to a script's path hands the body to the
 * service and sends its answer back as plain text. The constructor sets limits and routes, bind
 * takes the port, and serve then blocks until the server is stopped, so bind must come before
 * serve and stop from another thread.
 */
#include "server/http_listener.h"

#include <httplib.h>

#include <stdexcept>

#include "server/score_service.h"

namespace tl::score {

struct HttpListener::Server {
    httplib::Server http;
};

// The routes keep a reference to the service, which must outlive the listener. The parameter is
// moved from, so the body reads options_ instead.
HttpListener::HttpListener(const ScoreService& service, ListenerOptions options)
    : server_(std::make_unique<Server>()), options_(std::move(options)) {
    httplib::Server& http = server_->http;
    const int threads = options_.threads;
    // Called by httplib when it starts serving; httplib owns the pool and deletes it.
    http.new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    http.set_payload_max_length(options_.bodyCap);
    http.set_tcp_nodelay(true);  // answers are small: send each at once
    http.set_keep_alive_max_count(1000);
    // Short waits on idle and slow connections: a stop waits for them, and a thread that holds
    // one serves nobody else.
    http.set_keep_alive_timeout(1);
    http.set_read_timeout(2, 0);
    http.set_write_timeout(2, 0);

    for (const std::string& script : ScoreService::scripts()) {
        http.Post("/" + script,
                  [&service, script](const httplib::Request& request, httplib::Response& response) {
                      const Answer answer = service.answer(script, request.body);
                      response.status = answer.status;
                      response.set_content(answer.body, "text/plain; charset=utf-8");
                  });
        http.Get("/" + script, [](const httplib::Request&, httplib::Response& response) {
            response.status = 405;
            response.set_header("Allow", "POST");
            response.set_content("Error: use POST", "text/plain; charset=utf-8");
        });
    }
}

// Defaulted here, where Server is complete, as the unique_ptr needs the full type to delete it.
HttpListener::~HttpListener() = default;

int HttpListener::bind() {
    httplib::Server& http = server_->http;
    // Port 0 lets the system choose a free port, so the caller must use the returned number.
    if (options_.port == 0) {
        const int port = http.bind_to_any_port(options_.host);
        if (port <= 0)
            throw std::runtime_error("cannot listen on " + options_.host);
        return port;
    }
    if (!http.bind_to_port(options_.host, options_.port)) {
        throw std::runtime_error("cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port));
    }
    return options_.port;
}

void HttpListener::serve() {
    server_->http.listen_after_bind();
}

bool HttpListener::running() const {
    return server_->http.is_running();
}

void HttpListener::stop() {
    server_->http.stop();
}

}  // namespace tl::score
