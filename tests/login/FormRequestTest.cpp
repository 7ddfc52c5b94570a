#include "common/UiConstants.h"
#include "hall/FormRequest.h"
#include "protocol/ErrorCodes.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// A form's requests against a server that the test answers by hand, or not at all.
class FormRequests : public KitTest {
protected:
    FormRequests() {
        SERVER_IP = "127.0.0.1";
        SERVER_POTR = server.portText();
    }
    void send() {
        request.send(HttpServer::Config, "/parms.json", {},
                     [this](const HttpPostJsonObject& reply) { answers.push_back(reply.get_msg()); });
    }
    bool busy() const { return root->childByTag<engine::Node>(SharedTag::kBusyOverlay) != nullptr; }

    loopback::Listener server;
    FormRequest request{*root};
    std::vector<int> answers;
};

TEST_F(FormRequests, TheLimitAddsUpOverEveryTryOfOneForm) {
    send();
    frame();
    EXPECT_TRUE(busy());
    run(20);
    server.answer(loopback::httpOk(R"({"msg":"1"})"));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return !answers.empty();
    }));
    EXPECT_EQ(answers, std::vector<int>{status::kOk});
    EXPECT_FALSE(busy()) << "no overlay outlives its request";

    // Nobody answers the second try: the form's 30 seconds end 10 seconds into it.
    send();
    run(9.5);
    EXPECT_EQ(answers.size(), 1u);
    run(1);
    EXPECT_EQ(answers, (std::vector<int>{status::kOk, status::kTimeout}));
    EXPECT_FALSE(busy());
}

}  // namespace
