/*
 * Runs whole client updates over loopback sockets and checks what they leave on disk, in the
 * database and on the screen. The packs come either from a real server process serving what
 * quorvant-pack built, or from a FileServer whose handler scripts the answer to each request head.
 * A test prepares the server, stores its port in SERVER_POTR and only then starts a run, since
 * that is how the client finds the server. The outcome is then read from the error string, the
 * Resources folder, the data version and the update folder. The download counter belongs to the
 * class VersionUpdate and outlives a test, so the fixture resets it.
 */
#include <sstream>

#include "protocol/Format.h"
#include "protocol/Pack.h"
#include "protocol/PatchCipher.h"
#include "socket/Channel.h"
#include "socket/Platform.h"
#include "tests/update/UpdateTest.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace update_test {
namespace {

// The data version before any update. Failed runs must leave it as it is, and an offer counts only
// when its code is higher.
constexpr int kPackagedVersion = 103;
constexpr char kGoodPicture[] = "good picture";

// A patch with one row that inserts item 12 under the given name, which itemName(12) then reads
// back. The name goes unescaped into both SQL and XML, so it must hold no quotes or markup.
std::string itemPatch(std::string_view name) {
    // The second literal needs its delimiter x because the text itself contains a closing
    // parenthesis followed by a quote, which would end a plain raw string.
    return formatText(
        R"(<sqlite><row name="ITEMEN" key1="12" key2="" )"
        R"x(value="INSERT INTO item VALUES (12, '%s', 2, 2, 0, 1, 10, 95, 160, 5, '', '0', 1)"/></sqlite>)x",
        name);
}

/// A pack in the format, written by hand: it may announce more entries than it holds, and name any path.
std::string handMadePack(const std::vector<std::pair<std::string, std::string>>& entries, std::size_t announced) {
    std::ostringstream bytes;
    pack::Writer writer(bytes, announced);
    for (const auto& [path, content] : entries) writer.add(path, content);
    writer.finish();
    return bytes.str();
}

std::string requestLine(const std::string& head) {
    return head.substr(0, head.find("\r\n"));
}

// A reply head without a body. It answers size queries, and put before a shorter body it plays a
// download that breaks off.
std::string sizeHead(std::size_t size) {
    return formatText("HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n", size);
}

// One entry of the version list; several are joined with commas. The client takes entries for
// channel -1 and for its own channel_id. The values are not escaped for JSON.
std::string offer(int channel, int code, int isForce, std::string_view name, std::string_view url) {
    return formatText(R"({"cid":%d,"code":%d,"isForce":%d,"name":"%s","path":"%s"})", channel, code, isForce, name,
                      url);
}

/// Answers the version list with `offers`, a size query with `size`, and leaves a download to `download`.
void serveOffers(loopback::Socket& client, const std::string& head, const std::string& offers, std::size_t size,
                 const std::function<void()>& download) {
    // Only the start of the line is compared, because the version request carries a query such as
    // ?vv=103. Whatever is neither that request nor a HEAD counts as a download.
    const std::string line = requestLine(head);
    if (line.starts_with("GET /version.json")) {
        client.write(versionReply(offers));
    } else if (line.starts_with("HEAD")) {
        client.write(sizeHead(size));
    } else {
        download();
    }
}

// A missing item gives an empty name, so that a comparison fails with a readable message instead
// of dereferencing the end iterator.
std::string itemName(int tid) {
    const auto items = SQLite3DB::getSQLite3DB()->selectItem();
    const auto item = items.find(tid);
    return item == items.end() ? "" : item->second.name;
}

// Adds a server home, a way to fill it with packs, and a check that a run has tidied up after
// itself.
class Updates : public UpdateTest {
protected:
    // The counter is static, so a value from an earlier test would still be there and could
    // satisfy a wait for a certain size too early.
    Updates() { VersionUpdate::setCurrentDownloadSize(0); }

    /// Packs the files with quorvant-pack into the server's pack folder.
    fs::path makePack(const std::string& name, int code, const std::map<std::string, std::string>& files) {
        // Each code gets its own source folder. With a shared one, the pack for 105 would also
        // contain the files written for 104.
        const fs::path source = home / formatText("source-%d", code);
        for (const auto& [path, content] : files) writeFile(source / path, content);
        const server_test::Finished packed = server_test::runToEnd(
            {"--name", name, "--code", std::to_string(code), "--out", (serverHome / "packs").string(), source.string()},
            engine::files::programFolder() + "quorvant-pack");
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a path.
        EXPECT_EQ(packed.status, 0) << packed.output;
        return serverHome / "packs" / pack::fileName(name, code);
    }
    /// The pack files and list entries that a run left in the update folder.
    std::vector<std::string> leftovers() const {
        // updateFile.xml itself may stay, but an item inside it may not. Such an item is reported
        // as one more name, so one IsEmpty check covers both. The update folder must exist, or the
        // iterator throws.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(gameFile("update"))) {
            if (entry.path().filename() != "updateFile.xml") names.push_back(entry.path().filename());
        }
        if (updateList().find("<item") != std::string::npos) names.push_back("an item in the list");
        return names;
    }

    // The initialiser may use home because the base class is constructed before this member.
    fs::path serverHome = home / "server";
};

// Both patches insert item 12, so the name that remains tells which ran last. Ordered as text,
// 10_items.sql would come before 2_items.sql and Second would remain; ordered by number it is
// Tenth.
TEST_F(Updates, PacksFromTheToolServedByTheServerUpdateFilesAndTables) {
    // The length of 17 is given because the data holds a zero byte; without it the string would
    // end after 7 bytes. The bars and the zero show that contents pass through unchanged.
    const std::string picture("\x89PNG|1|\0|picture|", 17);
    makePack("1.0.4", 104, {{"maps/m1.png", picture}, {"data/2_items.sql", itemPatch("Second")}});
    makePack("1.0.5", 105, {{"top.txt", "top"}, {"data/10_items.sql", itemPatch("Tenth")}});
    const server_test::ServerProcess server(serverHome);
    SERVER_POTR = std::to_string(server.ports().configuration);

    ASSERT_TRUE(runUpdate());

    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    EXPECT_EQ(update->getMsgInfo(), 1);
    EXPECT_EQ(readFile(gameFile("Resources/maps/m1.png")), picture);
    EXPECT_EQ(readFile(gameFile("Resources/top.txt")), "top");
    EXPECT_EQ(itemName(12), "Tenth") << "patch 2 comes before patch 10, across packs";
    EXPECT_EQ(dataVersion(), 105);
    EXPECT_EQ(update->getTotalPackCount(), 2);
    EXPECT_EQ(update->getCurUnpackPackId(), 2);
    // The two packs bring four files, yet both file counters read 2: they cover the pack being
    // unpacked, not the whole run.
    EXPECT_EQ(update->getTotalUnzipFileNum(), 2);
    EXPECT_EQ(update->getCurrentUnzipFileNum(), 2);
    EXPECT_EQ(update->getDataSaveRootPath(), gameFile("Resources/").string());
    EXPECT_THAT(leftovers(), IsEmpty());
    EXPECT_TRUE(loginKept());

    // Nothing new: the next run ends at once and keeps all.
    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    EXPECT_EQ(dataVersion(), 105);
    EXPECT_TRUE(loginKept());
    EXPECT_THAT(log, Not(HasSubstr("saved-key"))) << "no session key is logged";
}

// The packed vrel.db takes the place of the game's database, so whatever belongs to the player has
// to be carried over into the new file.
TEST_F(Updates, APackThatBringsADatabaseFileKeepsTheSavedLoginsAndTheSoundSwitches) {
    const std::string packaged = readFile(engine::files::packagedFolder() + "vrel-zh.db");
    ASSERT_FALSE(packaged.empty());
    // The patch travels in the same pack as the database. Its name can be read afterwards only if
    // it is applied to the new file, after the exchange.
    makePack("1.0.4", 104, {{"vrel.db", packaged}, {"data/1_items.sql", itemPatch("Into the new file")}});
    const server_test::ServerProcess server(serverHome);
    SERVER_POTR = std::to_string(server.ports().configuration);
    // The new file has both switches on.
    database().saveBackgroundMusic(0);
    database().saveSound(0);

    ASSERT_TRUE(runUpdate());

    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    EXPECT_TRUE(loginKept());
    EXPECT_EQ(database().getBackgroundMusic(), 0);
    EXPECT_EQ(database().getSound(), 0);
    EXPECT_EQ(itemName(12), "Into the new file");
    EXPECT_EQ(dataVersion(), 104);
}

TEST_F(Updates, BrokenPacksDamageNothingAreNotRecordedAndFail) {
    const fs::path good =
        makePack("1.0.4", 104, {{"maps/m1.png", "new picture"}, {"data/2_items.sql", itemPatch("No")}});
    // Kept so that the intact pack can be put back once the broken ones have been tried.
    const std::string whole = readFile(good);
    const std::string outside = (home / "outside.txt").string();
    // In the handmade packs a valid picture comes before the fault. A client that put entries in
    // place as it read them would already have overwritten the good picture when it met the bad
    // one. The last case stores under data/2_items.sql a patch enciphered for data/3_items.sql,
    // since a patch is bound to its path in the pack.
    const std::map<std::string, std::string> cases = {
        {"not gzip", "this is not a pack at all"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"without its checksum", whole.substr(0, whole.size() - 4)},
        {"leaving its folder", handMadePack({{"maps/m1.png", "bad"}, {"../../outside.txt", "bad"}}, 2)},
        {"with an absolute path", handMadePack({{"maps/m1.png", "bad"}, {outside, "bad"}}, 2)},
        {"without an extension", handMadePack({{"maps/m1.png", "bad"}, {"maps/plain", "bad"}}, 2)},
        {"fewer entries than announced", handMadePack({{"maps/m1.png", "bad"}}, 3)},
        {"a patch for another path",
         handMadePack(
             {{"maps/m1.png", "bad"}, {"data/2_items.sql", *encipherPatch("data/3_items.sql", itemPatch("No"))}}, 2)},
    };
    writeFile(gameFile("Resources/maps/m1.png"), kGoodPicture);
    const server_test::ServerProcess server(serverHome);
    SERVER_POTR = std::to_string(server.ports().configuration);

    for (const auto& [fault, bytes] : cases) {
        // The broken bytes replace the pack under its own name, so the running server goes on
        // offering it as version 104.
        writeFile(good, bytes);
        // A true result says only that the run came to an end; whether it succeeded is told by the
        // error string.
        ASSERT_TRUE(runUpdate()) << fault;
        EXPECT_EQ(update->getUpdateErrorString(), "CONNECT_UPDATE_ERROR") << fault;
        EXPECT_EQ(readFile(gameFile("Resources/maps/m1.png")), kGoodPicture) << fault;
        // Two places are checked, because ../../outside.txt lands in a different folder depending
        // on the one it is resolved against.
        EXPECT_FALSE(fs::exists(outside) || fs::exists(home / "game/outside.txt")) << fault;
        // This is the name from the packaged database; had the patch been applied, it would be No.
        EXPECT_EQ(itemName(12), "女武神战甲") << fault;
        EXPECT_EQ(dataVersion(), kPackagedVersion) << fault;
        EXPECT_THAT(leftovers(), IsEmpty()) << fault;
        EXPECT_TRUE(loginKept()) << fault;
    }

    // The same client state that went through all the failures must still accept an intact pack.
    writeFile(good, whole);
    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(update->getUpdateErrorString(), "OK") << "a sound pack after broken ones";
    EXPECT_EQ(readFile(gameFile("Resources/maps/m1.png")), "new picture");
}

/// Offers one pack, whose first download breaks off half way; later runs offer nothing new.
class CutDownload : public Updates {
protected:
    CutDownload() {
        // The word at the end of the long run of x shows that the part fetched last has really
        // been joined on.
        const fs::path made = makePack("1.0.4", 104, {{"maps/m1.png", std::string(20000, 'x') + "end"}});
        pack = readFile(made);
    }

    void serve(loopback::Socket& client, const std::string& head) {
        const std::string line = requestLine(head);
        if (line.starts_with("GET /version.json")) {
            // The increment comes after the comparison, so only the first request sees an offer.
            // Setting versionRequests back to 0 makes the pack available again.
            const bool first = versionRequests++ == 0;
            client.write(versionReply(first ? offer(-1, 104, 0, "1.0.4", packServer.url("/p.gz")) : ""));
        } else if (line.starts_with("HEAD")) {
            client.write(sizeHead(pack.size()));
        } else if (const auto range = head.find("Range: bytes="); range != std::string::npos) {
            // 13 is the length of the text Range: bytes= and stoul stops at the dash, so Range:
            // bytes=120- gives 120.
            const std::size_t from = std::stoul(head.substr(range + 13));
            client.write(httpReply("206 Partial Content",
                                   formatText("Content-Range: bytes %d-%d/%d\r\n", from, pack.size() - 1, pack.size()),
                                   pack.substr(from)));
        } else {
            // The full size is announced but only half the bytes follow, so the client can tell
            // that the download is incomplete.
            client.write(sizeHead(pack.size()) + pack.substr(0, pack.size() / 2));
        }
    }

    std::string pack;
    int versionRequests = 0;
    // Declared last because its handler uses pack and versionRequests: members are destroyed in
    // reverse order, so the server goes before the data it reads.
    FileServer packServer{[this](loopback::Socket& client, const std::string& head) { serve(client, head); }};
};

TEST_F(CutDownload, IsCompletedByTheNextRunWithTheRightPercentage) {
    SERVER_POTR = packServer.port();

    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(update->getUpdateErrorString(), "CONNECT_UPDATE_ERROR");
    const fs::path partial = gameFile("update/" + pack::fileName("1.0.4", 104));
    // The bytes received so far stay on disk and the list keeps the item; the next run needs both
    // to resume.
    EXPECT_EQ(fs::file_size(partial), pack.size() / 2);
    EXPECT_THAT(updateList(), HasSubstr(R"(code="104")"));
    EXPECT_FALSE(fs::exists(gameFile("Resources/maps/m1.png")));
    EXPECT_EQ(dataVersion(), kPackagedVersion);
    EXPECT_TRUE(loginKept()) << "a failed run also ends with the database open";

    // This time the version reply offers nothing, so the pack can only come from the list saved by
    // the first run.
    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    // The request starts at the size of the partial file. With a pack of 200 bytes, 100 are on
    // disk, the range is 100- and the counter must end at 200, not at the 100 bytes fetched now.
    EXPECT_THAT(packServer.heads().back(), HasSubstr(formatText("Range: bytes=%d-", pack.size() / 2)));
    EXPECT_EQ(VersionUpdate::getCurrentDownloadSize(), pack.size()) << "the resumed part counts from where it began";
    EXPECT_EQ(update->getUpdateTotalDownloadSize(), pack.size());
    EXPECT_EQ(readFile(gameFile("Resources/maps/m1.png")), std::string(20000, 'x') + "end");
    EXPECT_EQ(dataVersion(), 104);
    EXPECT_THAT(leftovers(), IsEmpty());
    EXPECT_TRUE(loginKept());
}

TEST_F(CutDownload, OfferedAgainRestartsFromTheFirstByte) {
    SERVER_POTR = packServer.port();
    ASSERT_TRUE(runUpdate());
    // Makes the next version reply offer the same pack again, although a partial file and a list
    // item for it exist.
    versionRequests = 0;

    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(update->getUpdateErrorString(), "CONNECT_UPDATE_ERROR");
    // A resumed request would have been given the missing half and succeeded. The same error and
    // the same half size show that the second run asked without a range and began anew.
    EXPECT_EQ(fs::file_size(gameFile("update/" + pack::fileName("1.0.4", 104))), pack.size() / 2);
    const std::string list = updateList();
    // The first and the last match are the same one, so the second offer did not add another item.
    EXPECT_EQ(list.find("<item"), list.rfind("<item")) << "one item per pack:\n" << list;
}

TEST_F(Updates, SizeQueriesErrorPagesAndOtherSchemesFail) {
    // Its bytes are not served here; just its length is used, to make the sizes in the replies
    // plausible.
    const std::string pack = handMadePack({{"maps/m1.png", "new"}}, 1);
    // head answers the size query and get the download. The error page has exactly the announced
    // length, so only its status 500 tells it from the pack. The last two cases try to lead the
    // client to a local file, once by a redirect and once by the offered address.
    const struct {
        std::string fault;
        std::string path;
        std::string head;
        std::string get;
    } cases[] = {
        {"an unknown size", "/p.gz", httpReply("404 Not Found", "", ""), ""},
        {"a size without a length", "/p.gz", "HTTP/1.0 200 OK\r\n\r\n", ""},
        {"an error page", "/p.gz", sizeHead(pack.size()), httpReply("500 Oops", "", std::string(pack.size(), 'e'))},
        {"a redirect elsewhere", "/p.gz", httpReply("302 Found", "Location: file:///etc/hostname\r\n", ""), ""},
        {"a file address", "file:///etc/hostname", "", ""},
    };
    for (const auto& current : cases) {
        FileServer server([&](loopback::Socket& client, const std::string& head) {
            if (requestLine(head).starts_with("GET /version.json")) {
                // A path that starts with a slash becomes an address on this server; anything else
                // is offered as it stands.
                const std::string path = current.path.starts_with("/") ? server.url(current.path) : current.path;
                client.write(versionReply(offer(-1, 104, 0, "1.0.4", path)));
            } else {
                client.write(requestLine(head).starts_with("HEAD") ? current.head : current.get);
            }
        });
        SERVER_POTR = server.port();

        ASSERT_TRUE(runUpdate()) << current.fault;
        EXPECT_EQ(update->getUpdateErrorString(), "CONNECT_UPDATE_ERROR") << current.fault;
        const fs::path local = gameFile("update/" + pack::fileName("1.0.4", 104));
        // An empty file is accepted, since a run may create it before the first byte arrives;
        // content from a failed reply is not.
        EXPECT_TRUE(!fs::exists(local) || fs::file_size(local) == 0) << current.fault;
        EXPECT_FALSE(fs::exists(gameFile("Resources/maps/m1.png"))) << current.fault;
        EXPECT_TRUE(loginKept()) << current.fault;
    }
}

TEST_F(Updates, TheReplyChoosesPacksAboveTheLocalVersionForThisChannel) {
    FileServer server([&](loopback::Socket& client, const std::string& head) {
        const auto offered = [&](int channel, int code, std::string_view name) {
            return offer(channel, code, 0, name, server.url(formatText("/p%d.gz", code)));
        };
        // With local version 103, the entry 100 is too old, 106 belongs to another channel and the
        // second 104 repeats a code already taken. That leaves first and mine.
        const std::string offers = offered(-1, 100, "old") + "," + offered(-1, 104, "first") + "," +
                                   offered(channel_id, 105, "mine") + "," + offered(channel_id + 1, 106, "theirs") +
                                   "," + offered(-1, 104, "second");
        // Each pack holds a file named after it: p104.txt, p105.txt.
        const std::string line = requestLine(head);
        // From GET /p104.gz the four characters after the slash give p104.txt. The HEAD for the
        // same pack finds the same name, so the announced size matches the download. The version
        // request has no /p: npos + 1 wraps to 0, and the pack built from that is not sent.
        const std::string pack = handMadePack({{line.substr(line.find("/p") + 1, 4) + ".txt", "x"}}, 1);
        serveOffers(client, head, offers, pack.size(), [&] { client.write(httpReply("200 OK", "", pack)); });
    });
    SERVER_POTR = server.port();

    ASSERT_TRUE(runUpdate());

    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    std::vector<std::string> lines;
    for (const std::string& head : server.heads()) lines.push_back(requestLine(head));
    // The order is part of the check: the list first, then for each pack, by rising code, its size
    // before its contents.
    EXPECT_THAT(lines, ElementsAre("GET /version.json?vv=103 HTTP/1.0", "HEAD /p104.gz HTTP/1.1",
                                   "GET /p104.gz HTTP/1.1", "HEAD /p105.gz HTTP/1.1", "GET /p105.gz HTTP/1.1"));
    EXPECT_TRUE(fs::exists(gameFile("Resources/p104.txt")) && fs::exists(gameFile("Resources/p105.txt")));
    EXPECT_EQ(dataVersion(), 105);
    // The stored name comes from the last pack applied, with a v put before it.
    EXPECT_EQ(database().selectDBVersion().name, "vmine");
}

TEST_F(Updates, APackIsReadAsFarAsItsCountWithEmptyFilesAndFolders) {
    // Three entries are written but 2 announced, so reading ends after c.txt. Surplus entries are
    // ignored and the run succeeds, whereas a pack with fewer entries than announced is refused.
    const std::string pack = handMadePack({{"a/b.png", "abc"}, {"c.txt", ""}, {"d.txt", "beyond the count"}}, 2);
    FileServer server([&](loopback::Socket& client, const std::string& head) {
        serveOffers(client, head, offer(-1, 104, 0, "1.0.4", server.url("/p.gz")), pack.size(),
                    [&] { client.write(httpReply("200 OK", "", pack)); });
    });
    SERVER_POTR = server.port();

    ASSERT_TRUE(runUpdate());

    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    EXPECT_EQ(readFile(gameFile("Resources/a/b.png")), "abc");
    EXPECT_TRUE(fs::exists(gameFile("Resources/c.txt")) && fs::file_size(gameFile("Resources/c.txt")) == 0);
    EXPECT_FALSE(fs::exists(gameFile("Resources/d.txt")));
    EXPECT_EQ(update->getTotalUnzipFileNum(), 2);
    EXPECT_EQ(update->getCurrentUnzipFileNum(), 2);
    EXPECT_EQ(dataVersion(), 104);
}

TEST_F(Updates, LeftoversResumeOnlyWhenTheyAreNewAndInsideTheUpdateFolder) {
    const std::string pack = handMadePack({{"left.txt", "over"}}, 1);
    FileServer server([&](loopback::Socket& client, const std::string& head) {
        if (requestLine(head).starts_with("GET /version.json")) {
            client.write(versionReply(""));
        } else {
            // A download would get this head without a body, so the run can succeed only if the
            // leftover on disk is used as it is.
            client.write(sizeHead(pack.size()));
        }
    });
    SERVER_POTR = server.port();
    const fs::path folder = gameFile("update");
    writeFile(folder / "old-90.gz", pack);
    writeFile(folder / "new-105.gz", pack);
    writeFile(home / "outside.gz", pack);
    const std::string item = R"(<item name="%s" path="%s" code="%d" local_path="%s" />)";
    // Code 90 is older than the game. The second local_path begins with the update folder but
    // climbs out of it to outside.gz, so comparing only the beginning of the path would let it
    // through. The last item is listed twice and must count once.
    writeFile(folder / "updateFile.xml",
              R"(<?xml version="1.0" encoding="UTF-8" ?><root>)" +
                  formatText(item, "old", server.url("/p"), 90, (folder / "old-90.gz").string()) +
                  formatText(item, "out", server.url("/p"), 104, (folder / "../../outside.gz").string()) +
                  formatText(item, "new", server.url("/p"), 105, (folder / "new-105.gz").string()) +
                  formatText(item, "new", server.url("/p"), 105, (folder / "new-105.gz").string()) + "</root>");

    ASSERT_TRUE(runUpdate());

    EXPECT_EQ(update->getUpdateErrorString(), "OK");
    EXPECT_EQ(readFile(gameFile("Resources/left.txt")), "over");
    EXPECT_EQ(dataVersion(), 105);
    EXPECT_THAT(leftovers(), IsEmpty()) << "the outdated pack is gone, the new one applied once";
    EXPECT_TRUE(fs::exists(home / "outside.gz")) << "a path outside the update folder is never touched";
    // One request for the version list and one HEAD. The file already has the size the server
    // reports, so no GET follows.
    EXPECT_EQ(server.heads().size(), 2u) << "the complete leftover was only measured";
}

TEST_F(Updates, ARequesterDestroyedMidDownloadCancelsCleanly) {
    const std::string pack(1 << 20, 'p');
    FileServer server([&](loopback::Socket& client, const std::string& head) {
        serveOffers(client, head, offer(-1, 104, 0, "big", server.url("/big.gz")), pack.size(), [&] {
            // Sends 1000 bytes of the announced 1 MiB and then holds the connection open, so the
            // download neither ends nor fails while the test looks at it.
            client.write(sizeHead(pack.size()) + pack.substr(0, 1000));
            while (!server.released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    });
    SERVER_POTR = server.port();
    makeUpdate();
    update->executeUpdate();
    // Waiting for exactly the bytes sent makes sure the requester is destroyed in the middle of
    // the download and not before it.
    ASSERT_TRUE(loopback::waitUntil([] { return VersionUpdate::getCurrentDownloadSize() == 1000; }));
    // While the pack downloads, the screen is told once a second how far it has come.
    for (int second = 0; second < 3; ++second) engine::advanceTimers(1);
    // Each also matches an empty list, so the list must be shown to hold something first.
    EXPECT_THAT(screen->shownSizes, AllOf(Not(IsEmpty()), testing::Each(1000u)));
    EXPECT_EQ(update->getUpdateTotalDownloadSize(), pack.size());
    EXPECT_EQ(update->getCurDownloadPackId(), 1);
    EXPECT_EQ(update->getTotalPackCount(), 1);

    // The test gives up its reference first; an object still held would survive the call that
    // frees the unheld ones.
    update = nullptr;
    engine::freeUnheldObjects();

    EXPECT_TRUE(loginKept()) << "the database is open again";
    // Five simulated seconds in which a late callback to the screen would show up.
    for (int frame = 0; frame < 50; ++frame) engine::advanceTimers(0.1);
    EXPECT_EQ(screen->finishedCalls, 0);
    EXPECT_EQ(fs::file_size(gameFile("update/" + pack::fileName("big", 104))), 1000u) << "kept for resuming";
}

TEST_F(Updates, RepliesThatFailOrNeverComeEndTheRun) {
    // An empty reply stands for a server that stays silent until the client has given up; errorMsg
    // -5 must appear as ERROR_-5.
    const struct {
        std::string reply;
        std::string result;
    } cases[] = {
        {httpReply("200 OK", "", R"({"msg":"0","errorMsg":"-5"})"), "ERROR_-5"},
        {httpReply("404 Not Found", "", ""), "ERROR_-11404"},
        {"", "UPDATE_TIMEOUT_ERROR"},
    };
    for (const auto& current : cases) {
        FileServer server([&](loopback::Socket& client, const std::string&) {
            if (current.reply.empty()) {
                while (!server.released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // Too late: nothing of it may count.
                client.write(versionReply(offer(-1, 104, 0, "late", "/x")));
            } else {
                client.write(current.reply);
            }
        });
        SERVER_POTR = server.port();
        makeUpdate();
        update->executeUpdate();
        if (current.reply.empty()) {
            // The clock is simulated, so nobody waits half a minute. The run is still going after
            // 31 seconds and over after 33, which places the limit between the two.
            for (int second = 0; second < 31; ++second) engine::advanceTimers(1);
            EXPECT_FALSE(update->isUpdateFinished());
            for (int second = 0; second < 2; ++second) engine::advanceTimers(1);
            EXPECT_TRUE(update->isUpdateFinished());
            // Lets the silent server answer only after the timeout. Its offer of 104 must change
            // neither the result nor the data version.
            server.released = true;
        }
        ASSERT_TRUE(loopback::waitUntil([&] { return update->isUpdateFinished(); })) << current.result;
        engine::advanceTimers(1);
        EXPECT_EQ(update->getUpdateErrorString(), current.result);
        EXPECT_TRUE(loginKept());
    }
    EXPECT_EQ(dataVersion(), kPackagedVersion);
}

/// A shell with a folder for application packages.
class PackageShell : public Platform {
public:
    explicit PackageShell(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> initApkDir() override { return folder_; }

private:
    std::string folder_;
};

TEST_F(Updates, AForcedPackageIsHandedOverAndNeverRun) {
    // The package is really a shell script that would create a file called ran, so running it
    // would leave a trace that can be looked for.
    const std::string pack = handMadePack({{"client/game.apk", "#!/bin/sh\ntouch ran\n"}, {"note.txt", "n"}}, 2);
    FileServer server([&](loopback::Socket& client, const std::string& head) {
        serveOffers(client, head, offer(-1, 104, 1, "app", server.url("/app.gz")), pack.size(),
                    [&] { client.write(httpReply("200 OK", "", pack)); });
    });
    SERVER_POTR = server.port();
    PackageShell shell((home / "packages/").string());
    setPlatform(&shell);
    makeUpdate();
    update->executeUpdate();

    const bool handedOver = loopback::waitUntil([&] {
        // The wait advances the timers itself, because the screen hears of the package only while
        // they run.
        engine::advanceTimers(0.05);
        return screen->forceCalls == 1;
    });
    // The shell is a local object, so it is unregistered before the ASSERT, which may leave the
    // test and would otherwise leave a dangling pointer behind.
    setPlatform(nullptr);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(update->packagePath, (home / "packages/client/game.apk").string());
    EXPECT_EQ(readFile(update->packagePath), "#!/bin/sh\ntouch ran\n");
    // A script creates ran in its working directory, so both the current folder and home are
    // checked.
    EXPECT_FALSE(fs::exists("ran") || fs::exists(home / "ran"));
    for (int second = 0; second < 5; ++second) engine::advanceTimers(1);
    EXPECT_EQ(screen->finishedCalls, 0) << "the package is installed instead";
    EXPECT_TRUE(loginKept());
}

TEST_F(Updates, TheServerOffersPacksWithTheirSizeAndInParts) {
    const std::string bytes = readFile(makePack("1.0.4", 104, {{"a.txt", std::string(300, 'a')}}));
    const server_test::ServerProcess server(serverHome);
    const int port = server.ports().configuration;
    const std::string size = std::to_string(bytes.size());

    EXPECT_THAT(server_test::exchange(port, "GET /version.json?vv=103 HTTP/1.0\r\n\r\n"),
                AllOf(HasSubstr(R"("msg":"1")"), HasSubstr(R"({"cid":-1,"code":104,"isForce":0,"name":"1.0.4")"),
                      HasSubstr("/packs/1.0.4-104.gz")));
    // A client that already has version 104 gets a successful answer with an empty list, not an
    // error.
    EXPECT_THAT(server_test::exchange(port, "GET /version.json?vv=104 HTTP/1.0\r\n\r\n"),
                AllOf(HasSubstr(R"("msg":"1")"), HasSubstr(R"("v":[])")));

    const std::string head = server_test::exchange(port, "HEAD /packs/1.0.4-104.gz HTTP/1.0\r\n\r\n");
    EXPECT_THAT(head, AllOf(HasSubstr("200"), HasSubstr("Content-Length: " + size + "\r\n")));
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << "a HEAD answer has no body";

    const std::string part =
        server_test::exchange(port, "GET /packs/1.0.4-104.gz HTTP/1.0\r\nRange: bytes=10-\r\n\r\n");
    // For a pack of 60 bytes the header must read bytes 10-59/60 and the body must be its last 50
    // bytes: positions count from 0 and the end is inclusive.
    EXPECT_THAT(
        part, AllOf(HasSubstr("206"), HasSubstr(formatText("Content-Range: bytes 10-%d/%s", bytes.size() - 1, size))));
    EXPECT_TRUE(part.ends_with(bytes.substr(10)));

    // %2F is an encoded slash, so once decoded the name means ../players.db, one level above the
    // packs folder.
    EXPECT_THAT(server_test::exchange(port, "GET /packs/..%2Fplayers.db HTTP/1.0\r\n\r\n"), HasSubstr("404"));
}

}  // namespace
}  // namespace update_test
