/*
 * Serves the sockets and the world's timers on the one thread that calls `run`. `Loop` opens the
 * ports, and each `Listener` hands an accepted socket to a new connection object, which then
 * drives itself from one completion handler to the next. An `HttpConnection` reads a request head,
 * asks the router and sends one response; a `FrameConnection` feeds its hub with frames and queues
 * what the hub writes back. Handlers run one at a time, so connections share the world and the
 * hubs without locks.
 */
#include "server/net/Network.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <list>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include "protocol/Format.h"
#include "protocol/Frame.h"
#include "server/core/World.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

constexpr std::size_t kLongestHead = 8 * 1024;
constexpr std::size_t kLongestMessage = 8 * 1024;
constexpr std::size_t kChunkSize = 64 * 1024;
/// A peer that lets this much pile up has stopped reading.
constexpr std::size_t kMostUnsentBytes = 4 * 1024 * 1024;
/// For a request's head, a socket's login, each stretch of a download, and the peer's own close.
constexpr auto kPatience = 30s;
constexpr auto kAcceptRetry = 100ms;
constexpr auto kLongestSleep = 1h;
constexpr std::string_view kLastPorts = "ports";

/// What both kinds of connection share: a deadline, and a close that does not cost the peer our last bytes.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The timer takes its executor from the member, because the parameter has been moved from by
    // then. This needs `socket_` to be declared before `deadline_`.
    explicit Connection(tcp::socket socket) : socket_(std::move(socket)), deadline_(socket_.get_executor()) {}
    virtual ~Connection() = default;

protected:
    /// Wraps a completion handler so that it keeps the connection alive.
    auto holding(auto handler) {
        // The handlers capture a bare `this`; `self` keeps it valid until they have run. A shared
        // pointer must already own the object, so no constructor may start an operation.
        return [self = shared_from_this(), handler](error_code error, std::size_t size) { handler(error, size); };
    }

    // Setting a new deadline cancels the wait for the old one, whose handler then does nothing.
    // The weak pointer keeps the timer from prolonging the connection's life.
    void setDeadline() {
        deadline_.expires_after(kPatience);
        deadline_.async_wait([weak = weak_from_this()](error_code cancelled) {
            if (const auto self = weak.lock(); self && !cancelled) self->abort();
        });
    }
    void clearDeadline() { deadline_.cancel(); }

    /// Closing with unread input would reset the connection, so the reader goes on until the peer has closed too.
    void stopSending() {
        error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
    }
    /// Fails whatever is pending.
    void abort() {
        error_code ignored;
        socket_.close(ignored);
    }

    tcp::socket socket_;
    std::array<char, 4096> input_{};

private:
    asio::steady_timer deadline_;
};

/// One HTTP request and its response.
class HttpConnection : public Connection {
public:
    HttpConnection(tcp::socket socket, Router& router, Role role)
        : Connection(std::move(socket)), router_(router), role_(role) {}

    // Any failure to read the head, an overlong one included, is answered with a 400. If the
    // deadline has closed the socket, that write fails too and the connection ends.
    void start() {
        setDeadline();
        parser_.header_limit(kLongestHead);
        http::async_read_header(
            socket_, head_, parser_, holding([this](error_code error, std::size_t) {
                respond(error ? HttpResponse{.status = HttpResponse::Status::kBadRequest} : route());
            }));
    }

private:
    HttpResponse route() {
        const auto& request = parser_.get();
        error_code gone;
        // The accepted socket knows the concrete address that this client reached, even when the
        // server listens on 0.0.0.0. The lookup fails if the connection is already gone.
        const tcp::endpoint local = socket_.local_endpoint(gone);
        const http::verb method = request.method();
        if (gone || (method != http::verb::get && method != http::verb::post && method != http::verb::head)) {
            return {.status = HttpResponse::Status::kBadRequest};
        }
        // HEAD is routed like GET, and `respond` leaves out only the body, so Content-Length still
        // tells the full size.
        headOnly_ = method == http::verb::head;
        return router_.handle({.role = role_,
                               .target = std::string(request.target()),
                               .host = local.address().to_string(),
                               .range = std::string(request[http::field::range])});
    }

    void respond(const HttpResponse& response) {
        const bool isFile = !response.file.empty();
        const auto status = static_cast<unsigned>(response.status);
        output_ = formatText("HTTP/1.0 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\nConnection: close\r\n",
                             status, std::string(http::obsolete_reason(http::int_to_status(status))),
                             isFile ? "application/gzip" : "application/json; charset=utf-8",
                             isFile ? response.length : response.body.size());
        if (isFile) output_ += "Accept-Ranges: bytes\r\n";
        if (!response.contentRange.empty()) output_ += "Content-Range: " + response.contentRange + "\r\n";
        output_ += "\r\n";
        if (!headOnly_) output_ += response.body;
        if (!headOnly_ && isFile) {
            file_.open(response.file, std::ios::binary);
            file_.seekg(static_cast<std::streamoff>(response.offset));
            fileBytesLeft_ = response.length;
        }
        writeOutput();
    }

    // Sends `output_`, refills it from the file and repeats until nothing is left. The refill
    // waits for the completion handler because the buffer must not change during a write. Each
    // chunk gets a fresh deadline, so a long download may take longer than `kPatience` in all.
    void writeOutput() {
        setDeadline();
        asio::async_write(socket_, asio::buffer(output_), holding([this](error_code error, std::size_t) {
                              if (error) return;
                              if (readChunk()) return writeOutput();
                              stopSending();
                              discardInput();
                          }));
    }

    // Replaces `output_` with the next chunk: 150,000 bytes go out as 65,536, 65,536 and 18,928,
    // and the fourth call returns false. Without a file the count is 0 and the first call ends the
    // response. A failed read ends it as well.
    bool readChunk() {
        output_.resize(std::min<std::uint64_t>(fileBytesLeft_, kChunkSize));
        fileBytesLeft_ -= output_.size();
        return !output_.empty() && file_.read(output_.data(), static_cast<std::streamsize>(output_.size()));
    }

    // Throws away what still arrives, such as a POST's body, until the peer closes or the deadline
    // does. No new operation starts then, and the connection is released.
    void discardInput() {
        socket_.async_read_some(asio::buffer(input_), holding([this](error_code error, std::size_t) {
                                    if (!error) discardInput();
                                }));
    }

    Router& router_;
    Role role_;
    boost::beast::flat_buffer head_{2 * kLongestHead};
    http::request_parser<http::empty_body> parser_;
    bool headOnly_ = false;
    std::string output_;
    std::ifstream file_;
    std::uint64_t fileBytesLeft_ = 0;
};

/// One battle or chat connection. Once logged in it may stay silent for good: no keep-alive comes during a battle.
class FrameConnection : public Connection, public Peer {
public:
    FrameConnection(tcp::socket socket, Hub& hub) : Connection(std::move(socket)), hub_(hub) {}

    void start() {
        error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        socket_.set_option(tcp::socket::keep_alive(true), ignored);
        setDeadline();
        read();
    }

    // Only one write may be in flight, so frames gather in `waiting_` until `sending_` is empty.
    // The limit is checked before the frame is added and does not count `sending_`. `abort` closes
    // just the socket; the hub hears of it later from the read handler, not inside its own call.
    void write(message::Code code, std::string_view body) override {
        if (closing_) return;
        if (waiting_.size() > kMostUnsentBytes) return abort();
        waiting_ += encodeFrame(Frame::Direction::ToClient, code, body);
        if (sending_.empty()) flush();
    }

    // Frames already queued still go out: with a write in flight, `flush` stops the sending side
    // after the last of them. Later frames are dropped, and the deadline limits the wait for the
    // peer.
    void close() override {
        closing_ = true;
        setDeadline();
        if (sending_.empty()) stopSending();
    }

private:
    // Reading goes on after `close`, but the bytes are no longer delivered. This chain ends at an
    // error or a broken frame, and it is the one place that reports `closed` to the hub.
    void read() {
        socket_.async_read_some(asio::buffer(input_), holding([this](error_code error, std::size_t size) {
                                    if (!error && !closing_) deliver({input_.data(), size});
                                    if (!error && !reader_.broken()) return read();
                                    abort();
                                    hub_.closed(*this);
                                }));
    }

    void deliver(std::string_view bytes) {
        reader_.append(bytes);
        const std::shared_ptr<Peer> self(shared_from_this(), this);
        while (const std::optional<Frame> frame = reader_.next()) {
            hub_.received(self, frame->code, frame->body);
            // Frames behind the one that led to the close are ignored. Returning here also keeps
            // the deadline set by `close` from being cleared below.
            if (closing_) return;
        }
        if (hub_.isLoggedIn(*this)) clearDeadline();
    }

    // Moves everything waiting into one write. `sending_` must stay untouched until that write
    // completes; clearing it then tells `write` that the socket is idle.
    void flush() {
        sending_ = std::exchange(waiting_, {});
        asio::async_write(socket_, asio::buffer(sending_), holding([this](error_code error, std::size_t) {
                              sending_.clear();
                              if (error) return abort();
                              if (!waiting_.empty()) return flush();
                              if (closing_) stopSending();
                          }));
    }

    Hub& hub_;
    FrameReader reader_{Frame::Direction::ToServer, kLongestMessage};
    std::string sending_;
    std::string waiting_;
    bool closing_ = false;
};

/// One listening port.
class Listener {
public:
    using Serve = std::function<void(tcp::socket)>;

    Listener(tcp::acceptor acceptor, Serve serve)
        : acceptor_(std::move(acceptor)), retry_(acceptor_.get_executor()), serve_(std::move(serve)) {
        accept();
    }

    int port() const { return acceptor_.local_endpoint().port(); }

private:
    void accept() {
        acceptor_.async_accept([this](error_code error, tcp::socket socket) {
            if (!error) {
                serve_(std::move(socket));
                return accept();
            }
            // Out of file descriptors, most likely: some will be back soon.
            retry_.expires_after(kAcceptRetry);
            retry_.async_wait([this](error_code) { accept(); });
        });
    }

    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    Serve serve_;
};

}  // namespace

class Network::Loop {
public:
    Loop(World& world, const std::string& address, int port) : world_(world) {
        error_code error;
        address_ = asio::ip::make_address_v4(address, error);
        if (error) throw std::runtime_error(address + " is not an IPv4 address");

        world_.ports.http(Role::kConfiguration) =
            listeners_.emplace_back(bind(port), serveHttp(Role::kConfiguration)).port();
        world_.transact([this] { listenForOtherRoles(); });
        signals_.async_wait([this](error_code, int) { context_.stop(); });
    }

    ~Loop() {
        // The hubs hold their connections, whose sockets must not outlive the context.
        world_.battle.forgetPeers();
        world_.chat.forgetPeers();
    }

    // Handles one event at most per turn, then the timers, so a timer set by a handler counts in
    // the next wait. With a timer due at 5,000 ms and the uptime at 4,250 ms, it waits up to 750
    // ms. An overdue timer still leaves the sockets 1 ms.
    void run() {
        while (!context_.stopped()) {
            const auto due = world_.timers.nextDue();
            context_.run_one_for(due ? std::max(*due - world_.clock.uptime(), 1ms) : kLongestSleep);
            world_.runDueTimers();
        }
    }

private:
    /// Each takes the port of the last run if that is free: a running game reads the server list only once.
    void listenForOtherRoles() {
        // The stored array has no names: the position alone ties a port to its listener, first the
        // roles in `kRoles` order without configuration, then battle, then chat. Another order
        // would swap the remembered ports.
        Json::Value ports = world_.store.shared(kLastPorts);
        Json::ArrayIndex index = 0;
        const auto listen = [&](Listener::Serve serve) {
            Json::Value& port = ports[index++];
            // A missing entry is null and reads as 0, which lets the system choose a port. The
            // port really bound goes back into the array.
            port = listeners_.emplace_back(bindPreferring(port.asInt()), std::move(serve)).port();
            return port.asInt();
        };
        for (const Role role : kRoles) {
            if (role != Role::kConfiguration) world_.ports.http(role) = listen(serveHttp(role));
        }
        world_.ports.battleSocket = listen(serveFrames(world_.battle));
        world_.ports.chatSocket = listen(serveFrames(world_.chat));
        world_.store.setShared(kLastPorts, ports);
    }

    tcp::acceptor bind(int port) try {
        return tcp::acceptor(context_, tcp::endpoint(address_, static_cast<std::uint16_t>(port)));
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            formatText("cannot listen on %s:%d: %s", address_.to_string(), port, error.code().message()));
    }

    tcp::acceptor bindPreferring(int port) try { return bind(port); } catch (const std::runtime_error&) {
        return bind(0);
    }

    Listener::Serve serveHttp(Role role) {
        return [this, role](tcp::socket socket) {
            std::make_shared<HttpConnection>(std::move(socket), world_.router, role)->start();
        };
    }

    static Listener::Serve serveFrames(Hub& hub) {
        return [&hub](tcp::socket socket) { std::make_shared<FrameConnection>(std::move(socket), hub)->start(); };
    }

    World& world_;
    asio::io_context context_{1};
    asio::signal_set signals_{context_, SIGINT, SIGTERM};
    asio::ip::address_v4 address_;
    // A list, because pending handlers hold the address of their `Listener`, which a growing
    // vector would move. Declared after `context_`, the listeners are destroyed while it still
    // exists.
    std::list<Listener> listeners_;
};

Network::Network(World& world, const std::string& address, int port)
    : loop_(std::make_unique<Loop>(world, address, port)) {}

// Defined here because `unique_ptr` needs the complete `Loop` to delete it.
Network::~Network() = default;

void Network::run() {
    loop_->run();
}

}  // namespace server
