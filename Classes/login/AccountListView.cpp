/*
 * Shows the saved logins as table rows and turns a tap into a login request. The vector read in
 * `init` backs everything: the table's callbacks count and fill rows from it, and `tapped`
 * reorders it, writes it back and sends the row's `uid` and `sk`. The global `user` is replaced
 * before the request goes out, and `login_back` completes it from the reply before the scene
 * changes.
 */
#include "login/AccountListView.h"

#include "common/DialogUtils.h"
#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "login/LoginJumpDirector.h"
#include "socket/Channel.h"

namespace {

constexpr float kNameSize = 52;
// Half the drawn size of 52: a width of 200 measured here scales to 400 on the label, inside the
// 410 of a row.
constexpr float kShortSize = 26;
constexpr float kShortWidth = 200;
constexpr engine::Color kNameColor{255, 214, 70};

}  // namespace

// Takes only the touches that its table takes.
AccountListView::AccountListView()
    : ModalLayer({.priority = TouchPriority::kForm, .blocksBelow = false, .clickSound = false, .forwardsMoves = true}) {
}

bool AccountListView::init() {
    setSize(kViewSize);
    // Loaded before the table is made, because the count and fill callbacks read this vector.
    logins_ = SQLite3DB::getSQLite3DB()->getUccList(currentServerId(), channel_id);
    table_ =
        addChild(engine::TableView::create(kViewSize, {.cellSize = kRowSize,
                                                       .count = [this] { return static_cast<int>(logins_.size()); },
                                                       .fill = [this](engine::Node& cell, int row) { fill(cell, row); },
                                                       .tapped = [this](engine::Node&, int row) { tapped(row); }}));
    // The table gets no touch priority of its own; touches reach it through this layer, which
    // drives it by hand.
    table_->setTouchPriority(std::nullopt);
    driveByHand(table_);
    return true;
}

void AccountListView::fill(engine::Node& cell, int row) {
    const DBUcc& login = logins_.at(static_cast<std::size_t>(row));
    engine::Label* const name = cell.addChild(
        engine::Label::create(StringUtils::getShortestString(login.nick_name, kShortSize, kShortWidth), kNameSize), 0,
        login.uid);
    name->setColor(kNameColor);
    name->setOutline(2, engine::kBlack);
    name->setPosition({kRowSize.width / 2, kRowSize.height / 2});
}

// Changes only the `sort` numbers, not the positions in the vector, so rows on show keep their
// indexes. With sorts 4, 5, 6 and index 1 touched, the result is 5, `kMostRecent`, 7.
void AccountListView::reorder(std::vector<DBUcc>& logins, std::size_t touched) {
    for (std::size_t index = 0; index < logins.size(); ++index) {
        logins[index].sort = index == touched ? DBUcc::kMostRecent : logins[index].sort + 1;
    }
}

void AccountListView::tapped(int row) {
    const std::size_t touched = static_cast<std::size_t>(row);
    if (touched >= logins_.size()) return;
    reorder(logins_, touched);
    const DBUcc login = logins_[touched];
    // A login without a stored `sk` cannot be sent, so nothing is saved and `user` stays as it
    // was.
    if (login.sk.empty()) return;
    // Saved before the reply arrives, so the new order stays in the database even when the server
    // refuses the login.
    SQLite3DB::getSQLite3DB()->saveUcc(logins_, currentServerId(), channel_id);
    user = std::make_unique<User>(login.uid);
    user->sk = login.sk;
    request_.send(HttpServer::Passport, "/passport/logink.do", {{"uid", login.uid}, {"sk", login.sk}},
                  [this](const HttpPostJsonObject& reply) { login_back(reply); });
}

void AccountListView::login_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        DialogUtils::showPopArticle(this, reply.get_msg());
        return;
    }
    user->setLoginTime();
    saveReduceUserInfo(reply.get_data());
    LoginJumpDirector::jumpScene();
}
