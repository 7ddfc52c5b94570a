/*
 * Drives one TCP connection from an io_context that a single thread runs. The socket is first
 * connected on the caller's thread; after that one read is kept outstanding and one write at a
 * time, while other threads only post work or set stopping_. Received bytes pass through reader_
 * to the receiver as whole frames. When an operation fails, closing the socket cancels the others,
 * the io_context runs out of work, and the flags then decide whether the same thread connects
 * again.
 */
#include "socket/NetRoutine.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "engine/Log.h"
#include "socket/NetworkActivity.h"

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr std::chrono::milliseconds kProcessedPollInterval(5);
// The longest that queued frames may hold up a stop before the socket is closed under them.
constexpr std::chrono::milliseconds kLinger(200);
constexpr std::size_t kReceiveChunkSize = 16 * 1024;

}  // namespace

/// All but the atomics belongs to the network thread; other threads post to it.
class NetRoutine::Connection {
public:
    Connection(tcp::endpoint endpoint, ProtocalContentReceivedDelegate& receiver, NetExceptDelegate& flags)
        : endpoint_(std::move(endpoint)), receiver_(receiver), flags_(flags) {}

    bool connect() {
        flags_.set_disconnected(false);
        flags_.set_processed(false);
        flags_.set_reconnect(false);
        error_code error;
        socket_.connect(endpoint_, error);
        if (error) close();
        open_ = !error;
        return open_;
    }

    void run() {
        beginExchange();
        runUntilClosed();
        // A failed attempt to connect leaves the io_context without work, so runUntilClosed
        // returns and the failure is reported as a new break. async_connect opens the closed
        // socket again by itself.
        while (!stopping_ && reportBreak()) {
            socket_.async_connect(endpoint_, [this](error_code error) { handler_async_connect(error); });
            runUntilClosed();
        }
    }

    void stop() {
        // Set before posting, because a thread that waits in reportBreak is not running io_ and
        // can only notice the flag.
        stopping_ = true;
        asio::post(io_, [this] {
            if (!writing_) return close();
            linger_.expires_after(kLinger);
            linger_.async_wait([this](error_code) { close(); });
        });
    }

    bool isOpen() const { return open_ && !stopping_; }

    void send(std::string frame) {
        // The queue belongs to the network thread, so the frame moves there inside the posted
        // function and needs no lock.
        asio::post(io_, [this, frame = std::move(frame)]() mutable {
            sendQueue_.push_back(std::move(frame));
            send_next_content();
        });
    }

private:
    void runUntilClosed() {
        // close runs after each round, the last one included. restart is needed because an
        // io_context that has run out of work stays stopped, and run would return at once on the
        // next connection.
        for (bool done = false; !done; close()) {
            try {
                io_.restart();
                io_.run();
                done = true;
            } catch (const std::exception& failure) {
                // The next round lets the operations that closing cancels finish.
                engine::log(failure.what());
            }
        }
    }

    /// Raises the flag, waits for a screen to see it, and tells whether to connect again.
    bool reportBreak() {
        flags_.set_disconnected(true);
        while (!flags_.processed() && !stopping_) std::this_thread::sleep_for(kProcessedPollInterval);
        if (stopping_) return false;
        const bool reconnect = flags_.reconnect();
        flags_.set_reconnect(false);
        // disconnected must fall before processed. In the other order a screen that polls between
        // the two lines would see a break that nobody has processed, and take the same one twice.
        flags_.set_disconnected(false);
        flags_.set_processed(false);
        return reconnect;
    }

    void handler_async_connect(error_code error) {
        if (error) return;
        open_ = true;
        beginExchange();
    }

    void beginExchange() {
        error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        // A fresh reader forgets the half frame that a broken connection may have left, whose rest
        // will not arrive on the new one. The send queue, in contrast, is kept and goes on.
        reader_ = FrameReader(Frame::Direction::ToClient);
        receive();
        send_next_content();
    }

    void receive() {
        socket_.async_read_some(asio::buffer(chunk_),
                                [this](error_code error, std::size_t size) { handler_async_receive(error, size); });
    }

    void handler_async_receive(error_code error, std::size_t size) {
        reader_.append({chunk_.data(), size});
        // One read may complete several frames or none. Frames that are already whole are
        // delivered before an error closes the connection, and each is counted only after the
        // receiver has returned.
        while (const std::optional<ProtocalContent> content = reader_.next()) {
            receiver_.protocal_content_received(*content);
            NetworkActivity::countFrameReceived();
        }
        if (error || reader_.broken()) return close();
        receive();
    }

    // Starts a write only when none is running, since async_write may take several steps and a
    // second one would mix the bytes of two frames. With three frames queued, the first is written
    // while the others wait; its handler removes it and starts the second. Pushing to the back of
    // a deque leaves the front string, which the buffer points into, where it is.
    void send_next_content() {
        if (writing_ || !open_ || sendQueue_.empty()) return;
        writing_ = true;
        asio::async_write(socket_, asio::buffer(sendQueue_.front()),
                          [this](error_code error, std::size_t) { handler_async_send(error); });
    }

    void handler_async_send(error_code error) {
        writing_ = false;
        // The front frame stays in the queue, so after a reconnect it is sent again from its first
        // byte.
        if (error) {
            engine::log(error.message());
            return close();
        }
        sendQueue_.pop_front();
        send_next_content();
        // Once `stop` lingers, the end of the queue is the end of the wait.
        if (!writing_) linger_.cancel();
    }

    // The cancelled read, write and timer still run their handlers, with an error, on a later turn
    // of io_. Once they have, io_.run returns.
    void close() {
        open_ = false;
        error_code ignored;
        socket_.close(ignored);
        linger_.cancel();
    }

    const tcp::endpoint endpoint_;
    ProtocalContentReceivedDelegate& receiver_;
    NetExceptDelegate& flags_;
    std::atomic<bool> open_ = false;
    std::atomic<bool> stopping_ = false;

    asio::io_context io_;
    tcp::socket socket_{io_};
    asio::steady_timer linger_{io_};
    std::array<char, kReceiveChunkSize> chunk_{};
    FrameReader reader_{Frame::Direction::ToClient};
    std::deque<std::string> sendQueue_;  ///< The front frame stays until all of it is written.
    bool writing_ = false;
};

NetRoutine::NetRoutine(const std::string& address, std::uint16_t port, ProtocalContentReceivedDelegate& receiver,
                       NetExceptDelegate& flags)
    : connection_(std::make_unique<Connection>(tcp::endpoint(asio::ip::make_address(address), port), receiver, flags)) {
}

// Stands here because unique_ptr needs the complete Connection to delete it.
NetRoutine::~NetRoutine() = default;

bool NetRoutine::connect() {
    return connection_->connect();
}

void NetRoutine::run() {
    connection_->run();
}

void NetRoutine::stop() {
    connection_->stop();
}

bool NetRoutine::isOpen() const {
    return connection_->isOpen();
}

void NetRoutine::send(message::Code code, std::string_view body) {
    // Counted on the caller's thread as the frame is handed over, so the count may be ahead of the
    // bytes written.
    NetworkActivity::countFrameSent();
    connection_->send(encodeFrame(Frame::Direction::ToServer, code, body));
}

void NetRoutine::send(const MsgCode& message) {
    send(message.getTarget(), message.body());
}
