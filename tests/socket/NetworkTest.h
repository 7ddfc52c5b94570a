#pragma once

#include <gmock/gmock.h>

#include "engine/Log.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/support/Loopback.h"

/// Player 7 is logged in, and every server's address leads to `server`.
class NetworkTest : public testing::Test {
protected:
    NetworkTest() {
        engine::setLogSink([this](std::string_view line) { log.append(line) += '\n'; });
        setLoginPairSource([] { return LoginPair{7, "secret-key"}; });
        const std::string entry = "127.0.0.1:" + server.portText();
        const std::string twoPorts = entry + ':' + server.portText();
        setAreaAddresses({.hall = entry, .passport = entry, .battle = twoPorts, .chat = twoPorts});
        SERVER_POTR = server.portText();
    }
    ~NetworkTest() override {
        NetworkActivity::stopAll();
        engine::setLogSink(nullptr);
    }

    /// Returns once every HTTP request has ended and its outcome was handled.
    static void finishRequests() {
        ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
        engine::advanceTimers(0);
    }

    loopback::Listener server;
    std::string log;
};
