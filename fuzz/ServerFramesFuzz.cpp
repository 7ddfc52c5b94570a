// The battle and chat servers' sockets: two logged-in players send framed messages, in pieces, on either
// connection, while the clock runs on. Every connection is closed at the end, as a cut network would.

#include <cstdlib>

#include "fuzz/ServerWorld.h"
#include "protocol/Frame.h"
#include "protocol/Json.h"
#include "protocol/MessageCodes.h"

namespace {

using std::chrono::milliseconds;

/// As the socket server reads them.
constexpr std::size_t kLongestMessage = 8 * 1024;
constexpr milliseconds kTick{250};

class SilentPeer : public server::Peer {
public:
    void write(message::Code, std::string_view body) override {
        // Whatever the server says is one JSON object.
        if (!json::parse(body)) std::abort();
    }
    void close() override { closed = true; }

    bool closed = false;
};

struct Connection {
    server::Hub* hub = nullptr;
    int player = 0;
    std::shared_ptr<SilentPeer> peer;
    FrameReader reader{Frame::Direction::ToServer, kLongestMessage};
};

fuzz::ServerWorld& sharedServer() {
    static fuzz::ServerWorld* const shared = new fuzz::ServerWorld;
    return *shared;
}

/// A record: a control byte (bits 0-1 the connection, bit 2 a pause of the rest times 250 ms before it), two bytes
/// of length, and that many bytes of the stream.
std::string record(int connection, std::string_view bytes, int pause = 0) {
    const auto size = static_cast<std::uint16_t>(bytes.size());
    return std::string{static_cast<char>(connection | (pause ? 4 | pause << 3 : 0)), static_cast<char>(size >> 8),
                       static_cast<char>(size)} +
           std::string(bytes);
}

std::string frame(message::Code code, std::string_view body) {
    return encodeFrame(Frame::Direction::ToServer, code, body);
}

std::vector<std::string> seeds() {
    // Connections 0 and 1 are the players' battle sockets, 2 and 3 their chat sockets.
    return {
        record(0, frame(message::kStartGame, R"({"fid":1,"fLevel":1,"uid":@u0})")) +
            record(0, frame(message::kLoaded, R"({"uid":@u0})")) +
            record(0, frame(message::kMove, R"({"a":0,"aid":1,"m":0,"x":300,"y":0})"), 8) +
            record(0, frame(message::kFire, R"({"a":45,"p":60})")) +
            record(0, frame(message::kHit, R"({"a":1,"f":0,"p":1,"w":0,"x":"400","y":"200"})"), 3) +
            record(0, frame(message::kRoundOver, R"({"aid":1,"pid":-2})")),
        record(0, frame(message::kCreateFreeRoom, R"({"uid":@u0})")) +
            record(1, frame(message::kJoinRoom, R"({"roomId":1,"uid":@u1})")) +
            record(1, frame(message::kReady, R"({"isReady":1})")) +
            record(0, frame(message::kChooseMap, R"({"m":3})")) +
            record(0, frame(message::kStartFreeBattle, R"({"mapId":0})")) +
            record(1, frame(message::kLoaded, R"({"uid":@u1})"), 2) +
            record(0, frame(message::kLoaded, R"({"uid":@u0})")) +
            record(1, frame(message::kLeaveBattle, R"({"pp":0})"), 20),
        record(0, frame(message::kMatch, R"({"type":1})")) + record(1, frame(message::kMatch, R"({"type":1})")) +
            record(0, frame(message::kStopMatching, "{}"), 31),
        record(2, frame(message::kHallChat, R"({"s":"hello {#f3}","t":0})")) +
            record(3, frame(message::kWhisper, R"({"fid":@u0,"s":"psst"})")) +
            record(2, frame(message::kLoudspeaker, R"({"bagId":101,"s":"loud"})")) +
            record(2, frame(message::kBattleInvite, R"({"fid":@u1,"roomId":1,"roomType":1})")) +
            record(3, frame(message::kOnlinePlayers, "{}")) + record(3, frame(message::kIsOnline, R"({"fid":@u0})")),
        record(2, frame(message::kLogin, R"({"sessionKey":"wrong","uid":@u0})")) + record(2, std::string(9, '\xff')),
    };
}

void deliver(fuzz::ServerWorld& world, Connection& connection, std::string_view bytes) {
    connection.reader.append(bytes);
    while (const std::optional<Frame> frame = connection.reader.next()) {
        connection.hub->received(connection.peer, frame->code, world.withPlaceholders(frame->body));
        if (connection.peer->closed) break;
    }
}

/// A new connection, logged in as the network would have it.
void connect(fuzz::ServerWorld& world, Connection& connection) {
    connection.peer = std::make_shared<SilentPeer>();
    connection.reader = FrameReader(Frame::Direction::ToServer, kLongestMessage);
    const fuzz::Account& account = world.accounts[connection.player];
    connection.hub->received(connection.peer, message::kLogin,
                             json::write(json::object({{"sessionKey", account.key}, {"uid", account.uid}})));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::offerSeeds(seeds());
    fuzz::useGameFiles();
    sharedServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ServerWorld& world = sharedServer();
    std::array<Connection, 4> connections;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        connections[i].hub = i < 2 ? &world.world.battle : &world.world.chat;
        connections[i].player = static_cast<int>(i % 2);
        connect(world, connections[i]);
    }

    fuzz::Input input(data, size);
    while (!input.empty()) {
        const std::uint8_t control = input.byte();
        Connection& connection = connections[control & 3];
        if (control & 4) world.pass(kTick * (control >> 3));
        deliver(world, connection, input.take(input.twoBytes()));
        if (connection.peer->closed || connection.reader.broken()) {
            connection.hub->closed(*connection.peer);
            connect(world, connection);
        }
    }
    for (Connection& connection : connections) connection.hub->closed(*connection.peer);
    // Whatever the players left behind ends in its own time.
    world.pass(milliseconds(600'000));
    return 0;
}
