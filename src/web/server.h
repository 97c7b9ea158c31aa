// A small HTTP server for pages served to phones and browsers on the local network: one
// event-driven thread serves every connection, whatever their number, and a second one keeps
// house (deadlines, heartbeats of event streams). It guards itself against a guest who tries
// to lock it: connections per address and in all, requests per address and second, deadlines
// for a request's head and body, limits on headers and bodies; and against other web pages:
// the Host must name this server by its address, an Origin must be this server's own, and
// anything but GET and HEAD must carry a header that only a page of this server sends
// (browsers must ask first before sending it from another origin, and are refused).
//
// The application sees a plain request and answers it at once, later from any thread (a game
// that answers between two of its handlers), or with an event stream it writes to from any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

struct Request {
    std::string method;
    std::string path;                                            // without the query
    std::vector<std::pair<std::string, std::string>> arguments;  // the query's, decoded
    std::string peer;  // the client's address: "192.168.1.20", "::1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (any letter case); empty when there is none.
    std::string_view header(std::string_view name) const;
    // The value of a cookie of the Cookie header; empty when there is none.
    std::string_view cookie(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string content_type;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// An open event stream ("text/event-stream"): whatever is sent goes out in order. Comments
// keep it alive; a stream whose reader has gone, or reads too slowly, is closed.
class Stream {
  public:
    // Any thread. False once the stream is closed.
    bool send(std::string_view bytes);
    void close();
    bool closed() const;

    struct State;
    explicit Stream(std::shared_ptr<State> s) : s_(std::move(s)) {}

  private:
    std::shared_ptr<State> s_;
};

// How a handler answers its request: exactly once, by one of these.
class Reply {
  public:
    // Any thread, now or later. A reply not given within the answer deadline becomes 503.
    void send(Response r) const;
    // Only within the handler: starts an event stream with these headers (its status 200);
    // `on_close` runs (on the server's thread) once the stream is gone.
    std::shared_ptr<Stream> stream(Response head, std::function<void()> on_close = {}) const;

    struct State;
    explicit Reply(std::shared_ptr<State> s) : s_(std::move(s)) {}

  private:
    std::shared_ptr<State> s_;
};

struct Limits {
    int connections = 1000;            // at once, reserved addresses not counted
    int connections_per_address = 32;  // at once, from one address
    int requests_per_second = 20;      // per address, in a bucket of `request_burst`
    int request_burst = 60;
    int head_deadline_ms = 5000;    // a request's head, from the connection or the last answer
    int body_deadline_ms = 5000;    // its body, from the head
    int idle_timeout_s = 15;        // a connection that sends nothing
    int answer_deadline_ms = 3000;  // a reply given later
    int max_headers = 64;
    std::size_t max_body = 1024;
    std::size_t memory_per_connection = 16 * 1024;  // head and body of one request
    // A comment to every stream, so that a phone gone is noticed: data not acknowledged for two
    // heartbeats ends its connection.
    int heartbeat_ms = 1500;
    std::size_t stream_backlog = 256 * 1024;  // bytes not yet taken by a slow reader
};

struct Options {
    std::string address = "127.0.0.1";  // "0.0.0.0" for every interface
    int port = 0;                       // 0 picks a free port
    Limits limits;
    // Every request but GET and HEAD must carry this header (any value).
    std::string action_header = "X-Dukatowo";
    // A GET or HEAD let in although another site led the browser to it (a page opened from a
    // local file that points here); none when unset. Called on the server's thread.
    std::function<bool(const Request&)> cross_site_allowed;
    // Addresses let in past the limit of connections in all (the one phone that runs the
    // party); called on the server's thread.
    std::function<bool(std::string_view peer)> reserved;
};

class Server {
  public:
    using Handler = std::function<void(const Request&, const Reply&)>;
    Server(Options o, Handler h);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and starts serving; false when the address or port cannot be had.
    bool start();
    // Closes every stream, answers what waits with 503 and stops; also done by the destructor.
    void stop();
    int port() const { return port_; }

    struct Counts {
        int connections = 0;
        int streams = 0;
    };
    Counts counts() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

// A request's Host names this server: an address written as numbers (IPv4, or IPv6 in
// brackets) or "localhost", with this port or none. A name that could point anywhere (a
// page's own domain made to resolve to this computer) is refused.
bool host_allowed(std::string_view host, int port);
// An Origin sent with a request is this server's own: "http://" and the request's Host.
bool origin_allowed(std::string_view origin, std::string_view host);

}  // namespace web
