/*
 * Serves HTTP through libmicrohttpd: a request gets one response, at once or later from another
 * thread, or an event stream that stays open. The library admits a connection in on_accept, counts
 * it in on_connection, and gathers and checks its requests in on_request, which hands them to the
 * application's handler with a Reply. While there is nothing to send the connection is suspended,
 * and Reply::send or Stream::send resumes it. A housekeeping thread watches deadlines and sends
 * heartbeats. Server::Impl holds what the threads share, and its mutex is taken before that of a
 * reply or stream, not after.
 */
#include "web/server.h"

#include <microhttpd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "toolkit/ascii.h"
#include "toolkit/clock.h"
#include "web/limiter.h"
#include "web/socket.h"

namespace web {

namespace {

constexpr int kHousekeepingMs = 100;  // how often deadlines and heartbeats are looked at
// A line that starts with a colon is a comment in an event stream: bytes flow, but the page sees
// no event.
constexpr std::string_view kHeartbeat = ": \n\n";

}  // namespace

// ---- requests ----

std::string_view Request::header(std::string_view name) const {
    // The first header of that name wins. A missing header and an empty one both give an empty
    // view, and the result must not outlive the request.
    for (const auto& [n, v] : headers) {
        if (tk::same_ascii_letters(n, name)) {
            return v;
        }
    }
    return {};
}

// Walks the Cookie header part by part. For "a=1; b=2" and the name b, the first part is "a=1",
// the rest " b=2"; the space is dropped and "2" returned. Only the first '=' splits, so a value
// may contain more of them. Names are compared with case.
std::string_view Request::cookie(std::string_view name) const {
    std::string_view all = header("Cookie");
    while (!all.empty()) {
        const std::size_t end = all.find(';');
        std::string_view part = all.substr(0, end);
        all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        const std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && part.substr(0, eq) == name) {
            return part.substr(eq + 1);
        }
    }
    return {};
}

bool host_allowed(std::string_view host, int port) {
    std::string_view name = host;
    std::string_view port_text;
    // An IPv6 address stands in brackets because it has colons of its own: "[::1]:8080" gives
    // "::1" and ":8080".
    if (name.starts_with('[')) {
        const std::size_t close = name.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        port_text = name.substr(close + 1);
        name = name.substr(1, close - 1);
        if (name.empty() || name.find_first_not_of("0123456789abcdefABCDEF:.") != name.npos) {
            return false;
        }
    } else {
        const std::size_t colon = name.find(':');
        if (colon != std::string_view::npos) {
            port_text = name.substr(colon);
            name = name.substr(0, colon);
        }
        int dots = 0;
        bool digits = !name.empty();
        for (char c : name) {
            dots += c == '.' ? 1 : 0;
            digits = digits && (c == '.' || (c >= '0' && c <= '9'));
        }
        if (!(digits && dots == 3) && !tk::same_ascii_letters(name, "localhost")) {
            return false;
        }
    }
    // A host without a port passes whatever port the server listens on.
    if (port_text.empty()) {
        return true;
    }
    const std::string number = std::to_string(port);
    // The extra one is the colon: for port 8080 the text must be exactly the five characters
    // ":8080", so "x8080" and ":80800" both fail.
    return port_text.size() == number.size() + 1 && port_text.front() == ':' &&
           port_text.substr(1) == number;
}

bool origin_allowed(std::string_view origin, std::string_view host) {
    return origin.size() == 7 + host.size() && origin.starts_with("http://") &&
           tk::same_ascii_letters(origin.substr(7), host);
}

// ---- the shared state of one answer and of one stream ----

struct Stream::State {
    std::mutex m;
    MHD_Connection* conn = nullptr;  // until the library lets go of the stream
    std::string out;                 // bytes not yet handed to the library, from `pos`
    std::size_t pos = 0;
    // The most unsent bytes the stream may hold; Stream::send closes it rather than go beyond.
    std::size_t backlog = 0;
    // Set just before the connection is suspended and cleared just before it is resumed, both
    // under m, so one suspension gets one resume.
    bool suspended = false;
    // Takes no more bytes, though what is still in `out` may go out first; `gone` means the
    // library has released the stream.
    bool closed = false;
    bool gone = false;
    std::function<void()> on_close;
};

// Held by the Exchange and by the Reply the application got, so either may go first. The mutex
// decides races between the library's thread, a late answer and housekeeping.
struct Reply::State {
    Server::Impl* impl = nullptr;
    std::mutex m;
    MHD_Connection* conn = nullptr;
    bool suspended = false;
    bool finished = false;  // the library is done with the request
    std::optional<Response> answer;
    std::shared_ptr<Stream::State> stream;
    // Only its headers are used: start_stream fixes the status at 200 and the content type at
    // text/event-stream.
    Response stream_head;
    std::int64_t deadline = 0;
};

namespace {

// One connection, from its start to its end.
struct Connection {
    std::string peer;
    int fd = -1;
    // Asked once at the start and kept, so that the end of the connection takes from `counted`
    // exactly what its start added.
    bool reserved = false;
    std::int64_t deadline = 0;  // 0: none (the application has the request, or it streams)
};

// One request on a connection.
struct Exchange {
    Request request;
    // Set once a check fails, and sent only when the whole body has been taken in.
    std::optional<Response> refusal;
    std::shared_ptr<Reply::State> reply;
};

}  // namespace

struct Server::Impl {
    // Stays declared before the limiter, whose initialiser reads the limits from it.
    Options o;
    Handler handler;
    MHD_Daemon* daemon = nullptr;
    tk::SteadyClock clock;
    std::thread housekeeper;
    // Atomic because the housekeeping loop reads it without the mutex.
    std::atomic<bool> stopping{false};

    std::mutex m;  // guards what follows
    std::unordered_map<std::string, int> per_address;
    int counted = 0;  // connections counted against the limit in all
    std::list<Connection*> connections;
    // Weak pointers here and in `streams`, so the lists keep no finished request or stream alive;
    // housekeeping drops the dead entries.
    std::list<std::weak_ptr<Reply::State>> waiting;
    std::list<std::weak_ptr<Stream::State>> streams;
    Limiter limiter;
    std::int64_t next_heartbeat = 0;

    Impl(Options opts, Handler h)
        : o(std::move(opts)),
          handler(std::move(h)),
          limiter(o.limits.requests_per_second, o.limits.request_burst) {}

    bool is_reserved(std::string_view peer) const { return o.reserved && o.reserved(peer); }
    void housekeeping();
};

namespace {

MHD_Response* make_response(const Response& r) {
    // The library copies the body, because `r` may be destroyed before the bytes are sent.
    MHD_Response* res = MHD_create_response_from_buffer(
        r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r.content_type.empty()) {
        MHD_add_response_header(res, "Content-Type", r.content_type.c_str());
    }
    for (const auto& [n, v] : r.headers) {
        MHD_add_response_header(res, n.c_str(), v.c_str());
    }
    return res;
}

MHD_Result queue(MHD_Connection* c, const Response& r) {
    MHD_Response* res = make_response(r);
    const MHD_Result q = MHD_queue_response(c, static_cast<unsigned>(r.status), res);
    // Gives up only our own reference; a queued response is kept by the library until it is sent.
    MHD_destroy_response(res);
    return q;
}

Response refusal(int status) {
    Response r;
    r.status = status;
    r.headers = {{"Cache-Control", "no-store"}};
    return r;
}

// The library calls this when it can take more bytes. Unsent bytes go first, even on a closed
// stream, so close() loses nothing already accepted; only an empty closed stream reports its end.
ssize_t read_stream(void* cls, std::uint64_t, char* buf, std::size_t max) {
    auto& s = **static_cast<std::shared_ptr<Stream::State>*>(cls);
    const std::lock_guard lock(s.m);
    if (s.pos < s.out.size()) {
        const std::size_t n = std::min(max, s.out.size() - s.pos);
        std::memcpy(buf, s.out.data() + s.pos, n);
        s.pos += n;
        // The buffer is emptied only once all of it is sent; until then `pos` moves on and no
        // bytes are shifted.
        if (s.pos == s.out.size()) {
            s.out.clear();
            s.pos = 0;
        }
        return static_cast<ssize_t>(n);
    }
    if (s.closed) {
        return MHD_CONTENT_READER_END_OF_STREAM;
    }
    // Nothing to send: the connection leaves the loop until something is.
    s.suspended = true;
    // Suspended while the mutex is held: a send from another thread either put its bytes in before
    // the test above, or finds `suspended` set and resumes the connection.
    MHD_suspend_connection(s.conn);
    return 0;
}

// The library's last call for a stream; it frees the box that start_stream handed over. Clearing
// `conn` keeps a later send or close from resuming a connection that has ended.
void stream_gone(void* cls) {
    const std::unique_ptr<std::shared_ptr<Stream::State>> box(
        static_cast<std::shared_ptr<Stream::State>*>(cls));
    std::function<void()> on_close;
    {
        Stream::State& s = **box;
        const std::lock_guard lock(s.m);
        s.gone = true;
        s.closed = true;
        s.conn = nullptr;
        on_close = std::move(s.on_close);
    }
    // Called after the mutex is released, so the callback may use the Stream, whose methods lock
    // the same mutex.
    if (on_close) {
        on_close();
    }
}

MHD_Result start_stream(MHD_Connection* c, Reply::State& r) {
    // The library carries one plain pointer, so the shared pointer goes into a box on the heap.
    // Should creating the response fail, the box is still ours and is freed on return.
    auto box = std::make_unique<std::shared_ptr<Stream::State>>(r.stream);
    MHD_Response* res = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, read_stream,
                                                          box.get(), stream_gone);
    if (res == nullptr) {
        return MHD_NO;
    }
    box.release();  // the library owns it now, until stream_gone
    // Must be set before the response is queued, since read_stream suspends through it. Bytes sent
    // earlier simply wait in `out`.
    r.stream->conn = c;
    MHD_add_response_header(res, "Content-Type", "text/event-stream");
    for (const auto& [n, v] : r.stream_head.headers) {
        MHD_add_response_header(res, n.c_str(), v.c_str());
    }
    const MHD_Result q = MHD_queue_response(c, MHD_HTTP_OK, res);
    MHD_destroy_response(res);
    return q;
}

MHD_Result collect_header(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& req = *static_cast<Request*>(cls);
    req.headers.emplace_back(key, value != nullptr ? value : "");
    return MHD_YES;
}

MHD_Result collect_argument(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& req = *static_cast<Request*>(cls);
    req.arguments.emplace_back(key != nullptr ? key : "", value != nullptr ? value : "");
    return MHD_YES;
}

Connection* connection_of(MHD_Connection* c) {
    const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return i != nullptr ? static_cast<Connection*>(i->socket_context) : nullptr;
}

// Only reads the counts; on_connection raises them. With a limit of 8 per address, the ninth
// connection is refused. A reserved peer is let past the total limit but not past this one.
MHD_Result on_accept(void* cls, const sockaddr* addr, socklen_t) {
    auto& im = *static_cast<Server::Impl*>(cls);
    const std::string peer = socket::address_text(addr);
    const bool reserved = im.is_reserved(peer);
    const std::lock_guard lock(im.m);
    const auto it = im.per_address.find(peer);
    if (it != im.per_address.end() && it->second >= im.o.limits.connections_per_address) {
        return MHD_NO;
    }
    if (!reserved && im.counted >= im.o.limits.connections) {
        return MHD_NO;
    }
    return MHD_YES;
}

void on_connection(void* cls, MHD_Connection* c, void** socket_context,
                   MHD_ConnectionNotificationCode toe) {
    auto& im = *static_cast<Server::Impl*>(cls);
    if (toe == MHD_CONNECTION_NOTIFY_STARTED) {
        auto conn = std::make_unique<Connection>();
        const MHD_ConnectionInfo* a =
            MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        conn->peer = socket::address_text(a != nullptr ? a->client_addr : nullptr);
        const MHD_ConnectionInfo* f = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        conn->fd = f != nullptr ? f->connect_fd : -1;
        conn->reserved = im.is_reserved(conn->peer);
        conn->deadline = im.clock.now() + im.o.limits.head_deadline_ms;
        if (conn->fd >= 0) {
            socket::give_up_after(conn->fd, 2 * im.o.limits.heartbeat_ms);
        }
        const std::lock_guard lock(im.m);
        im.per_address[conn->peer] += 1;
        im.counted += conn->reserved ? 0 : 1;
        // The list holds a plain pointer, while ownership passes to the library's socket context
        // until the closing notice comes.
        im.connections.push_back(conn.get());
        *socket_context = conn.release();
        return;
    }
    const std::unique_ptr<Connection> conn(static_cast<Connection*>(*socket_context));
    *socket_context = nullptr;
    if (!conn) {
        return;
    }
    const std::lock_guard lock(im.m);
    // An address with no connection left is erased, so the map holds only addresses in use.
    if (--im.per_address[conn->peer] <= 0) {
        im.per_address.erase(conn->peer);
    }
    im.counted -= conn->reserved ? 0 : 1;
    // Must leave the list before `conn` frees it, or housekeeping would follow a dead pointer.
    im.connections.remove(conn.get());
}

// The checks every request passes before the application sees it; the status of a refusal.
int checked(Server::Impl& im, const Request& req, const Connection* conn) {
    if (static_cast<int>(req.headers.size()) > im.o.limits.max_headers) {
        return MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE;
    }
    const std::string_view host = req.header("Host");
    if (host.empty()) {
        return MHD_HTTP_BAD_REQUEST;
    }
    if (!host_allowed(host, im.o.port)) {
        return MHD_HTTP_FORBIDDEN;
    }
    const std::string_view origin = req.header("Origin");
    if (!origin.empty() && !origin_allowed(origin, host)) {
        return MHD_HTTP_FORBIDDEN;
    }
    const bool reads = req.method == "GET" || req.method == "HEAD";
    // A request without this header passes, as not every client sends it. A cross-site one passes
    // only if it is GET or HEAD and the application's callback agrees; with no callback set, none
    // does.
    if (req.header("Sec-Fetch-Site") == "cross-site" &&
        !(reads && im.o.cross_site_allowed && im.o.cross_site_allowed(req))) {
        return MHD_HTTP_FORBIDDEN;
    }
    // A plain form on another site cannot add a header of its own, so a request that may change
    // something has to carry this one.
    if (!reads && req.header(im.o.action_header).empty()) {
        return MHD_HTTP_FORBIDDEN;
    }
    const std::string_view length = req.header("Content-Length");
    if (length.find_first_not_of("0123456789") != std::string_view::npos) {
        return MHD_HTTP_BAD_REQUEST;
    }
    // At most nine digits reach stoul, so the number always fits: "1000000000" is refused by its
    // length alone. A body sent without a length passes here and is measured in on_request as it
    // arrives.
    if (!length.empty() &&
        (length.size() > 9 || std::stoul(std::string(length)) > im.o.limits.max_body)) {
        return MHD_HTTP_CONTENT_TOO_LARGE;
    }
    const bool reserved = conn != nullptr && conn->reserved;
    const std::lock_guard lock(im.m);
    // Comes last, so a request refused above costs its peer nothing from the allowance. The
    // limiter has no lock of its own and relies on Impl's mutex.
    if (!reserved && !im.limiter.allow(req.peer, im.clock.now())) {
        return MHD_HTTP_TOO_MANY_REQUESTS;
    }
    return 0;
}

// The library calls this several times for one request: first with the headers alone, then for
// each piece of the body, then with no data left, and once more after a suspended connection is
// resumed. The Exchange kept in req_cls carries the request from call to call.
MHD_Result on_request(void* cls, MHD_Connection* c, const char* url, const char* method,
                      const char*, const char* upload, std::size_t* upload_size, void** req_cls) {
    auto& im = *static_cast<Server::Impl*>(cls);
    Connection* conn = connection_of(c);
    auto* ex = static_cast<Exchange*>(*req_cls);
    if (ex == nullptr) {
        auto fresh = std::make_unique<Exchange>();
        Request& req = fresh->request;
        req.method = method;
        req.path = url;
        req.path = req.path.substr(0, req.path.find('?'));
        req.peer = conn != nullptr ? conn->peer : std::string();
        MHD_get_connection_values(c, MHD_HEADER_KIND, collect_header, &req);
        MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, collect_argument, &req);
        if (const int status = checked(im, req, conn); status != 0) {
            fresh->refusal = refusal(status);
        }
        if (conn != nullptr) {
            const std::lock_guard lock(im.m);
            // The head is complete, so the time allowed for the body starts and replaces the
            // head's deadline.
            conn->deadline = im.clock.now() + im.o.limits.body_deadline_ms;
        }
        *req_cls = fresh.release();
        return MHD_YES;
    }
    if (*upload_size > 0) {
        if (!ex->refusal) {
            // Tested before the piece is added, so the stored body never exceeds the limit. Once
            // refused, later pieces are taken and dropped.
            if (ex->request.body.size() + *upload_size > im.o.limits.max_body) {
                ex->refusal = refusal(MHD_HTTP_CONTENT_TOO_LARGE);
            } else {
                ex->request.body.append(upload, *upload_size);
            }
        }
        *upload_size = 0;
        return MHD_YES;
    }
    if (conn != nullptr) {
        const std::lock_guard lock(im.m);
        // The whole request is here, so a slow answer must not get the connection cut; waiting
        // answers have a deadline of their own.
        conn->deadline = 0;
    }
    if (ex->refusal) {
        return queue(c, *ex->refusal);
    }
    // False on the call after a resume, so the handler runs once per request. It runs with no
    // mutex held and may call send or stream on its Reply straight away.
    if (!ex->reply) {
        ex->reply = std::make_shared<Reply::State>();
        ex->reply->impl = &im;
        ex->reply->conn = c;
        im.handler(ex->request, Reply(ex->reply));
    }
    Reply::State& r = *ex->reply;
    std::unique_lock lock(r.m);
    if (r.stream) {
        lock.unlock();
        return start_stream(c, r);
    }
    if (r.answer) {
        return queue(c, *r.answer);
    }
    // The answer comes later, from another thread.
    r.suspended = true;
    r.deadline = im.clock.now() + im.o.limits.answer_deadline_ms;
    // Suspended under the reply's mutex, so a send from another thread cannot resume the
    // connection before it is suspended.
    MHD_suspend_connection(c);
    // Released before Impl's mutex is taken: housekeeping locks the two in the opposite order, and
    // holding both here could deadlock.
    lock.unlock();
    const std::lock_guard g(im.m);
    im.waiting.push_back(ex->reply);
    return MHD_YES;
}

void on_completed(void* cls, MHD_Connection* c, void** req_cls, MHD_RequestTerminationCode) {
    auto& im = *static_cast<Server::Impl*>(cls);
    const std::unique_ptr<Exchange> ex(static_cast<Exchange*>(*req_cls));
    *req_cls = nullptr;
    if (ex && ex->reply) {
        const std::lock_guard lock(ex->reply->m);
        // The application may still hold its Reply; from now on its send does nothing and stream
        // gives null.
        ex->reply->finished = true;
        ex->reply->conn = nullptr;
    }
    // A kept-alive connection: the next request's head has its deadline from now.
    if (Connection* conn = connection_of(c)) {
        const std::lock_guard lock(im.m);
        conn->deadline = im.clock.now() + im.o.limits.head_deadline_ms;
    }
}

}  // namespace

// ---- answers and streams ----

void Reply::send(Response r) const {
    const std::lock_guard lock(s_->m);
    // The first answer wins. When housekeeping and the application answer at the same moment, the
    // later one is dropped here.
    if (s_->answer || s_->stream || s_->finished) {
        return;
    }
    s_->answer = std::move(r);
    if (s_->suspended) {
        s_->suspended = false;
        // Makes the library call on_request again, which finds the answer and queues it.
        MHD_resume_connection(s_->conn);
    }
}

// Has to be called inside the handler: once on_request has suspended the connection to wait for an
// answer, this returns null. On null the on_close callback is dropped without being called. The
// stream itself starts after the handler returns.
std::shared_ptr<Stream> Reply::stream(Response head, std::function<void()> on_close) const {
    auto st = std::make_shared<Stream::State>();
    st->backlog = s_->impl->o.limits.stream_backlog;
    st->on_close = std::move(on_close);
    {
        const std::lock_guard lock(s_->m);
        if (s_->answer || s_->stream || s_->suspended || s_->finished) {
            return nullptr;
        }
        s_->stream = st;
        s_->stream_head = std::move(head);
    }
    const std::lock_guard g(s_->impl->m);
    s_->impl->streams.push_back(st);
    return std::make_shared<Stream>(st);
}

bool Stream::send(std::string_view bytes) {
    const std::lock_guard lock(s_->m);
    if (s_->closed) {
        return false;
    }
    // Only unsent bytes count. With a backlog of 100, 70 bytes waiting and 40 new ones make 110,
    // so the stream closes; 30 new ones would just fit.
    if (s_->out.size() - s_->pos + bytes.size() > s_->backlog) {
        // A reader this slow would only fall further behind: it gets the whole state again
        // when its page connects anew.
        s_->closed = true;
        s_->out.clear();
        s_->pos = 0;
    } else {
        s_->out.append(bytes);
    }
    // Also reached after an overflow, so that read_stream runs and reports the end. While the
    // stream is not suspended, the library comes for the bytes by itself.
    if (s_->suspended && s_->conn != nullptr) {
        s_->suspended = false;
        MHD_resume_connection(s_->conn);
    }
    return !s_->closed;
}

// Bytes already accepted are still sent. The on_close callback does not run here but in
// stream_gone, when the library lets go.
void Stream::close() {
    const std::lock_guard lock(s_->m);
    s_->closed = true;
    if (s_->suspended && s_->conn != nullptr) {
        s_->suspended = false;
        MHD_resume_connection(s_->conn);
    }
}

bool Stream::closed() const {
    const std::lock_guard lock(s_->m);
    return s_->closed;
}

// ---- the server ----

void Server::Impl::housekeeping() {
    while (!stopping) {
        clock.sleep(kHousekeepingMs);
        const std::int64_t now = clock.now();
        std::vector<std::shared_ptr<Reply::State>> late;
        std::vector<std::shared_ptr<Stream::State>> beat;
        {
            const std::lock_guard lock(m);
            // Heads and bodies past their deadline: the connection is cut.
            for (Connection* c : connections) {
                if (c->deadline != 0 && now > c->deadline && c->fd >= 0) {
                    socket::cut(c->fd);
                    // Cut only once; the entry stays in the list until the library reports the
                    // connection closed.
                    c->deadline = 0;
                }
            }
            for (auto it = waiting.begin(); it != waiting.end();) {
                const std::shared_ptr<Reply::State> r = it->lock();
                if (!r) {
                    it = waiting.erase(it);
                    continue;
                }
                bool answered;
                {
                    const std::lock_guard g(r->m);
                    // Reply::send clears `suspended` as it answers, so a reply that is no longer
                    // suspended needs no more watching.
                    answered = !r->suspended;
                }
                if (answered) {
                    it = waiting.erase(it);
                } else {
                    if (now > r->deadline) {
                        late.push_back(r);
                    }
                    ++it;
                }
            }
            const bool heartbeat = now >= next_heartbeat;
            if (heartbeat) {
                next_heartbeat = now + o.limits.heartbeat_ms;
            }
            for (auto it = streams.begin(); it != streams.end();) {
                std::shared_ptr<Stream::State> s = it->lock();
                bool gone = !s;
                if (s) {
                    const std::lock_guard g(s->m);
                    gone = s->gone;
                }
                if (gone) {
                    it = streams.erase(it);
                } else {
                    if (heartbeat) {
                        beat.push_back(std::move(s));
                    }
                    ++it;
                }
            }
        }
        // Sent after Impl's mutex is released, so the other threads are not held up; the shared
        // pointers keep the states alive meanwhile.
        for (const auto& r : late) {
            Reply(r).send(refusal(MHD_HTTP_SERVICE_UNAVAILABLE));
        }
        for (const auto& s : beat) {
            // A heartbeat counts against the backlog like any other bytes, so a reader that takes
            // nothing is closed in the end.
            Stream(s).send(kHeartbeat);
        }
    }
}

Server::Server(Options o, Handler h) : impl_(std::make_unique<Impl>(std::move(o), std::move(h))) {}

Server::~Server() {
    stop();
}

bool Server::start() {
    Impl& im = *impl_;
    std::array<unsigned char, 128> address{};
    bool v6 = false;
    if (!socket::fill_address(im.o.address, im.o.port, address.data(), v6)) {
        return false;
    }
    const Limits& l = im.o.limits;
    // The library runs its own thread, so start returns at once. Without the suspend flag, neither
    // late answers nor idle streams could leave its loop.
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    if (v6) {
        flags |= MHD_USE_IPv6;
    }
    // With 100 connections and 8 per address the library's limit is 100 + 16 + 16 = 132, which
    // leaves room for reserved peers beyond the 100.
    im.daemon = MHD_start_daemon(
        flags, static_cast<std::uint16_t>(im.o.port), on_accept, &im, on_request, &im,
        MHD_OPTION_SOCK_ADDR, address.data(),
        // The library's own limit sits above ours, which it never reaches.
        MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(l.connections + 2 * l.connections_per_address + 16),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(l.idle_timeout_s),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, l.memory_per_connection, MHD_OPTION_NOTIFY_COMPLETED,
        on_completed, &im, MHD_OPTION_NOTIFY_CONNECTION, on_connection, &im,
        MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_LISTEN_BACKLOG_SIZE, 512u, MHD_OPTION_END);
    if (im.daemon == nullptr) {
        return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(im.daemon, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info != nullptr ? info->port : im.o.port;
    // With port 0 the system picks one. The real number must be stored here, because the Host
    // check compares against it.
    im.o.port = port_;
    im.housekeeper = std::thread([&im] { im.housekeeping(); });
    return true;
}

// Does nothing before a successful start or on a second call, as `daemon` is null then; the
// destructor relies on this.
void Server::stop() {
    Impl& im = *impl_;
    if (im.daemon == nullptr) {
        return;
    }
    im.stopping = true;
    // Joined first, so nothing but this function sends heartbeats or late refusals from here on.
    if (im.housekeeper.joinable()) {
        im.housekeeper.join();
    }
    // No new connections from now on; the listening socket is ours to close once stopped.
    const MHD_socket listening = MHD_quiesce_daemon(im.daemon);
    // No connection may stay suspended when the library stops: every stream ends and every
    // answer still awaited is given now.
    for (int round = 0; round < 200; ++round) {
        std::vector<std::shared_ptr<Reply::State>> waiting;
        std::vector<std::shared_ptr<Stream::State>> streams;
        {
            const std::lock_guard lock(im.m);
            for (const auto& w : im.waiting) {
                if (auto r = w.lock()) {
                    waiting.push_back(std::move(r));
                }
            }
            for (const auto& w : im.streams) {
                if (auto s = w.lock()) {
                    const std::lock_guard g(s->m);
                    if (!s->gone) {
                        streams.push_back(std::move(s));
                    }
                }
            }
        }
        bool open = false;
        for (const auto& r : waiting) {
            // Has no effect on a request already answered. Each round reads the lists anew, so a
            // request that began to wait in between is answered in the next.
            Reply(r).send(refusal(MHD_HTTP_SERVICE_UNAVAILABLE));
            const std::lock_guard g(r->m);
            open = open || r->suspended;
        }
        for (const auto& s : streams) {
            Stream(s).close();
            // A closed stream counts as open until stream_gone has run on the library's thread, so
            // at least one more round follows.
            open = true;
        }
        if (!open) {
            break;
        }
        // Gives the library's thread time to finish the streams; 200 rounds of 10 ms bound the
        // waiting to about two seconds.
        im.clock.sleep(10);
    }
    MHD_stop_daemon(im.daemon);
    im.daemon = nullptr;
    if (listening != MHD_INVALID_SOCKET) {
        socket::close(listening);
    }
}

Server::Counts Server::counts() const {
    const std::lock_guard lock(impl_->m);
    Counts c;
    c.connections = static_cast<int>(impl_->connections.size());
    for (const auto& w : impl_->streams) {
        if (auto s = w.lock()) {
            const std::lock_guard g(s->m);
            // A stream that has ended may stay listed until the next housekeeping pass, so `gone`
            // is checked here too.
            c.streams += s->gone ? 0 : 1;
        }
    }
    return c;
}

}  // namespace web
