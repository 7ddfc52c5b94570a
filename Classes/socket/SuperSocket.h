#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

#include "protocol/Frame.h"
#include "socket/MsgCode.h"
#include "socket/Thread.h"

class SuperSocket;

/// Hears from a `SuperSocket`. Messages and errors come on its receive thread.
class MsgHandler {
public:
    virtual ~MsgHandler() = default;
    virtual void msgRecvHandler(const MsgCode& message) = 0;
    virtual void socketError() = 0;
    virtual void connectTimeout() = 0;
};

/// Hands each message of a connected socket to its handler, until the connection ends or a body does not parse.
class RecvThread final : public Thread {
public:
    ~RecvThread() override { join(); }

    /// Does nothing unless the socket is connected and has a handler.
    void recvStart(SuperSocket& socket);
    void run() override;

private:
    SuperSocket* socket_ = nullptr;
    MsgHandler* handler_ = nullptr;
};

/// Sends the byte 1 every ten seconds while the socket is connected.
class HeartBeat final : public Thread {
public:
    explicit HeartBeat(SuperSocket& socket) : socket_(socket) {}
    ~HeartBeat() override;

    void startHB() { start(); }
    void run() override;

private:
    SuperSocket& socket_;
    std::binary_semaphore ending_{0};
};

/// The older, blocking client for the frames that `NetRoutine` also speaks. The running game does not use it.
class SuperSocket {
public:
    ~SuperSocket();

    bool socketCreate();
    /// Connects to a numeric IPv4 address within two seconds and, when there is a handler, starts receiving.
    bool socketConnect(const std::string& address, std::uint16_t port);
    /// The count sent; 0 when the socket stays unwritable for 30 seconds, -1 on an error.
    int socketSend(std::string_view bytes);
    int sendMsgByJsonObject(const MsgCode& message);
    /// Waits for the next frame. Nothing when the connection has ended.
    std::optional<Frame> socketRecv();
    /// May also be called by the handler.
    void socketDesconnect();

    /// Posts a form to "address:port" on a socket of its own and keeps the JSON object of the reply.
    bool connectByHostName(const std::string& hostAndPort, const std::string& path, const std::string& body);

    bool isConnect() const { return connected_; }
    int getSocketFD() const { return descriptor_; }
    /// The calling thread's last system error.
    static int getError();
    void setHandler(MsgHandler* handler) { handler_ = handler; }
    MsgHandler* getHandler() const { return handler_; }
    void setRespone(Json::Value response) { response_ = std::move(response); }
    const Json::Value& getRespone() const { return response_; }
    void setResponedMsg(MsgCode message) { responseMessage_ = std::move(message); }
    const MsgCode& getMsgResponed() const { return responseMessage_; }

private:
    static constexpr int kNoSocket = -1;

    std::atomic<int> descriptor_ = kNoSocket;
    std::atomic<bool> connected_ = false;
    std::mutex sendMutex_;  ///< Keeps frames whole, and the descriptor from being closed under a sender.
    MsgHandler* handler_ = nullptr;
    FrameReader reader_{Frame::Direction::ToClient};
    RecvThread receiver_;
    Json::Value response_;
    MsgCode responseMessage_;
};
