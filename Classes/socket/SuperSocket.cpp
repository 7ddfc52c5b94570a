/*
 * Talks to a server over a non-blocking IPv4 socket, using poll to bound the waits. Once
 * connected, a receiver thread pulls frames out of the socket and hands them, decoded, to the
 * handler, while other threads may send under a mutex. connected_ and descriptor_ are shared by
 * them all: disconnecting clears both, wakes the waiting threads and closes the descriptor last. A
 * separate path posts one HTTP request on a socket of its own and keeps the JSON object from the
 * reply.
 */
#include "socket/SuperSocket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

#include "protocol/Format.h"
#include "protocol/Json.h"
#include "protocol/Numbers.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kConnectTimeout = 2s;
constexpr auto kPostConnectTimeout = 5s;
constexpr auto kTransferTimeout = 30s;
constexpr auto kHeartBeatInterval = 10s;
constexpr std::string_view kHeartBeat = "\x01";
constexpr std::size_t kChunkSize = 1024;
constexpr std::string_view HttpReqFormat =
    "POST %s HTTP/1.1\nAccept: */*\nAccept-Language: zh-cn\nhost: %s\n"
    "Content-Type: application/x-www-form-urlencoded\nContent-Length: %d\nConnection: close\n\n%s";

// To be asked straight after the failed call, since another call may change errno.
bool shouldRetry() {
    return errno == EAGAIN || errno == EINTR;
}

/// Positive when the socket is ready, 0 on a time-out, negative on an error.
int waitFor(int descriptor, short event, std::chrono::milliseconds timeout) {
    pollfd request{.fd = descriptor, .events = event};
    // poll also reports errors and hang-ups unasked, so a positive result may mean a dead
    // connection; the recv or send that follows finds out. A wait broken by a signal starts over
    // with the full time-out.
    return TEMP_FAILURE_RETRY(poll(&request, 1, static_cast<int>(timeout.count())));
}

bool connectWithin(int descriptor, const std::string& address, std::uint16_t port, std::chrono::milliseconds timeout) {
    sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(port)};
    // Only a dotted IPv4 address is accepted; names are not resolved here.
    if (inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) return false;
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return true;
    // A non-blocking connect normally answers EINPROGRESS. The socket becomes writable when the
    // attempt ends, whether it succeeded or was refused, so the outcome has to be read from
    // SO_ERROR.
    if (errno != EINPROGRESS || waitFor(descriptor, POLLOUT, timeout) <= 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

/// The bytes that have arrived, which may be none for now; nothing once the connection has ended.
std::optional<std::string> receiveSome(int descriptor) {
    std::array<char, kChunkSize> chunk;
    const ssize_t size = recv(descriptor, chunk.data(), chunk.size(), 0);
    if (size > 0) return std::string(chunk.data(), size);
    // Nothing to read yet is no end. A size of 0, the peer's orderly close, falls through to the
    // end below.
    if (size < 0 && shouldRetry()) return "";
    return std::nullopt;
}

/// Reads an HTTP reply until the text from its first "{" on is a whole JSON object.
std::optional<Json::Value> receiveObject(int descriptor) {
    std::string text;
    while (waitFor(descriptor, POLLIN, kTransferTimeout) > 0) {
        const std::optional<std::string> bytes = receiveSome(descriptor);
        if (!bytes) break;
        text += *bytes;
        const std::size_t start = text.find('{');
        if (start == std::string::npos) continue;
        // A cut-off object does not parse, so reading goes on: {"a": fails, and the same text with
        // 1} added succeeds. The reply's headers are not consulted.
        if (auto object = json::parse(std::string_view(text).substr(start))) return object;
    }
    return std::nullopt;
}

}  // namespace

void RecvThread::recvStart(SuperSocket& socket) {
    socket_ = &socket;
    handler_ = socket.getHandler();
    if (socket.isConnect() && handler_) start();
}

void RecvThread::run() {
    while (const std::optional<Frame> frame = socket_->socketRecv()) {
        std::optional<Json::Value> body = json::parse(frame->body);
        if (!body) return;
        MsgCode message(frame->code, std::move(*body));
        message.decode();
        handler_->msgRecvHandler(message);
    }
    // Still connected here means that the connection ended by itself. After a disconnect by the
    // owner the flag is already false, and the handler hears of no error.
    if (!socket_->isConnect()) return;
    handler_->socketError();
    socket_->socketDesconnect();
}

HeartBeat::~HeartBeat() {
    // Wakes run from its interval, which the destructor would otherwise have to wait out.
    ending_.release();
    join();
}

void HeartBeat::run() {
    while (socket_.isConnect()) {
        socket_.socketSend(kHeartBeat);
        // Serves as a sleep that the destructor can cut short.
        if (ending_.try_acquire_for(kHeartBeatInterval)) return;
    }
}

SuperSocket::~SuperSocket() {
    socketDesconnect();
}

bool SuperSocket::socketCreate() {
    if (descriptor_ == kNoSocket) descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return descriptor_ != kNoSocket;
}

bool SuperSocket::socketConnect(const std::string& address, std::uint16_t port) {
    if (!connectWithin(descriptor_, address, port, kConnectTimeout)) {
        socketDesconnect();
        return false;
    }
    // The previous receiver may have ended by itself but still has to be joined, and it uses
    // reader_, which is replaced next.
    receiver_.join();
    reader_ = FrameReader(Frame::Direction::ToClient);
    // Must come before recvStart, which starts no thread for a socket that is not connected.
    connected_ = true;
    receiver_.recvStart(*this);
    return true;
}

int SuperSocket::socketSend(std::string_view bytes) {
    // Held for the whole text, so that a heartbeat cannot land in the middle of a frame. It also
    // keeps socketDesconnect from closing the descriptor during the loop.
    const std::lock_guard lock(sendMutex_);
    const int descriptor = descriptor_;
    if (descriptor == kNoSocket) return -1;
    for (std::string_view rest = bytes; !rest.empty();) {
        // Gives 0 on a time-out and a negative number on an error, even when part of the text has
        // already gone out.
        if (const int ready = waitFor(descriptor, POLLOUT, kTransferTimeout); ready <= 0) return ready;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the process. The call may take only part: of 1000 bytes it may send 600,
        // and the loop goes on with the other 400.
        const ssize_t sent = send(descriptor, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && !shouldRetry()) return -1;
        if (sent > 0) rest.remove_prefix(sent);
    }
    return static_cast<int>(bytes.size());
}

int SuperSocket::sendMsgByJsonObject(const MsgCode& message) {
    return socketSend(encodeFrame(Frame::Direction::ToServer, message.getTarget(), message.body()));
}

std::optional<Frame> SuperSocket::socketRecv() {
    const int descriptor = descriptor_;
    while (connected_) {
        // Frames already buffered come first, as one read may have brought several.
        if (std::optional<Frame> frame = reader_.next()) return frame;
        // A quiet spell is no error: after a time-out of 0 receiveSome gives an empty string, and
        // the loop looks at connected_ again.
        if (reader_.broken() || waitFor(descriptor, POLLIN, kTransferTimeout) < 0) break;
        const std::optional<std::string> bytes = receiveSome(descriptor);
        if (!bytes) break;
        reader_.append(*bytes);
    }
    return std::nullopt;
}

void SuperSocket::socketDesconnect() {
    connected_ = false;
    // The exchange gives the descriptor to one caller only, so two threads that disconnect at once
    // cannot both close it.
    const int descriptor = descriptor_.exchange(kNoSocket);
    // Shutting down wakes whoever waits on the socket; it is closed only once they have let go of it.
    if (descriptor != kNoSocket) shutdown(descriptor, SHUT_RDWR);
    receiver_.join();
    // Waits for a sender that is still using the descriptor; later senders find kNoSocket. Closing
    // earlier would let the system give the same number to another socket.
    const std::lock_guard lock(sendMutex_);
    if (descriptor != kNoSocket) close(descriptor);
}

bool SuperSocket::connectByHostName(const std::string& hostAndPort, const std::string& path, const std::string& body) {
    const std::size_t colon = hostAndPort.find(':');
    if (colon == std::string::npos) return false;
    const auto port = static_cast<std::uint16_t>(leadingInt(hostAndPort.substr(colon + 1)));

    // A local socket, closed by its destructor on every return. It goes through connectWithin
    // rather than socketConnect, so no receiver thread competes for the reply.
    SuperSocket post;
    if (!post.socketCreate() ||
        !connectWithin(post.descriptor_, hostAndPort.substr(0, colon), port, kPostConnectTimeout) ||
        post.socketSend(formatText(HttpReqFormat, path, hostAndPort, body.size(), body)) <= 0) {
        return false;
    }
    const std::optional<Json::Value> object = receiveObject(post.descriptor_);
    if (!object) return false;
    // Reached only with a whole object, so a failed request leaves the previous response in place.
    response_ = *object;
    responseMessage_ = MsgCode(0, *object);
    responseMessage_.decode();
    return true;
}

int SuperSocket::getError() {
    // errno belongs to the calling thread, so this tells nothing about a failure on another one.
    return errno;
}
