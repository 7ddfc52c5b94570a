/*
 * Turns text commands into touches, keys and frames on a stage, and answers each with a JSON
 * object. Drive::run splits the line, picks a branch by command name and word count, and turns
 * whatever standard exception is thrown below it into a failed answer. Waiting, tapping, dragging
 * and typing all advance the game through Drive::frame, which decides whether to sleep. Commands
 * that look for a node, and the tree report, share shownNodes, so they agree on what is visible.
 */
#include "Drive.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "battle/BattleScene.h"
#include "common/FreshHelp.h"
#include "common/ModalLayer.h"
#include "data/User.h"
#include "engine/Log.h"
#include "engine/TextField.h"
#include "protocol/Json.h"
#include "socket/NetworkActivity.h"

namespace drive {
namespace {

using Clock = std::chrono::steady_clock;

/// How long a frame sent to a battle or chat server may go unanswered before the clock runs free again.
constexpr std::chrono::seconds kSocketPatience{2};
// One frame runs per move, so a whole drag takes 12 frames with its press and release.
constexpr int kDragSteps = 10;
// In seconds of game time; the message in run spells the limit out, so the two must change
// together.
constexpr double kLongestWait = 3600;

/// A command that cannot be carried out.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A blank line gives an empty list, on which run's at(0) throws and so becomes a failed answer.
std::vector<std::string> words(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> found;
    for (std::string word; stream >> word;) found.push_back(word);
    return found;
}

// The whole word must be used up, so "12px" fails. from_chars also reads "inf" and "nan", which
// would upset the range checks and frame counts, hence the isfinite test.
double number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        throw Failure("not a number: '" + word + "'");
    }
    return value;
}

engine::Vec2 point(const std::vector<std::string>& arguments, std::size_t first) {
    return {number(arguments.at(first)), number(arguments.at(first + 1))};
}

/// The rest of the line after `count` words and the spaces that follow them.
std::string rest(std::string_view line, int count) {
    // For "tap text Start game" and a count of 2, the position goes from 0 to 4 to 9 and the
    // result is "Start game". Spaces inside the remainder are kept. When the words run out, find
    // gives npos, which find_first_not_of passes on, and the result is empty.
    std::size_t at = line.find_first_not_of(' ');
    for (int word = 0; word < count && at != std::string_view::npos; ++word) {
        at = line.find_first_not_of(' ', line.find(' ', at));
    }
    return at == std::string_view::npos ? std::string() : std::string(line.substr(at));
}

// Gives x, y, width and height, each rounded to a whole number on its own.
Json::Value box(const engine::Rect& rect) {
    Json::Value numbers(Json::arrayValue);
    for (const float value : {rect.x, rect.y, rect.width, rect.height}) numbers.append(Json::Int(std::lround(value)));
    return numbers;
}

/// Whether a shown node is what a command names by "picture FILE" or "text TEXT".
std::function<bool(const ShownNode&)> naming(const std::string& kind, const std::string& wanted) {
    // The wanted name is captured by value because the returned function outlives this call. Text
    // must match in full, not in part.
    if (kind == "picture") return [wanted](const ShownNode& node) { return isPicture(node.picture, wanted); };
    return [wanted](const ShownNode& node) { return node.text == wanted; };
}

/// The class names of the windows that are open: visible modal layers, outermost first.
void addWindows(const engine::Node& node, Json::Value& windows) {
    // Returning here skips the children too, so a window under a hidden parent does not count as
    // open.
    if (!node.isVisible()) return;
    if (dynamic_cast<const ModalLayer*>(&node)) windows.append(classNameOf(node));
    for (const auto& child : node.children()) addWindows(*child, windows);
}

Json::Value ok(Json::Value answer = Json::Value(Json::objectValue)) {
    answer["ok"] = true;
    return answer;
}

/// What a fresh login would hand the player again: money, experience, tasks still to be done or claimed,
/// achievements, the bag's counts, today's gifts and draws, claimed activities, friends and unclaimed mail.
Json::Value record(const User& player) {
    // The value function may return nullopt to leave an entry out. Ids become strings because JSON
    // object keys must be strings.
    const auto keyed = [](const auto& map, const auto& value) {
        Json::Value object(Json::objectValue);
        for (const auto& [key, entry] : map) {
            if (const std::optional<int> shown = value(entry)) object[std::to_string(key)] = *shown;
        }
        return object;
    };
    Json::Value answer = json::object({{"level", player.getLevel()},
                                       {"exp", player.userProperty.exp},
                                       {"money1", player.getMoney1()},
                                       {"money2", player.getMoney2()},
                                       {"achievePoint", player.userProperty.achievePoint},
                                       {"achieveNum", player.userProperty.achieveNum},
                                       {"loginGift", player.getLoginGift()},
                                       {"freeDrawsUsed", player.v4}});
    // Claimed tasks are not listed, whichever way a record leaves them out.
    answer["tasks"] = keyed(player.missionMap, [](const UserMission& task) -> std::optional<int> {
        if (task.state != UserMission::kNew && task.state != UserMission::kComplete) return std::nullopt;
        return task.state;
    });
    answer["achievements"] = keyed(player.achievementMap, [](const UserAchievement&) { return std::optional(1); });
    // One item may fill several slots, so counts are summed by tid: slots of 3 and 2 of item 5 are
    // reported as "5": 5.
    std::map<int, int> counts;
    for (const auto& [bagId, slot] : player.bagMap) counts[slot.tid] += slot.num;
    answer["bag"] = keyed(counts, [](int count) { return std::optional(count); });
    answer["activities"] =
        keyed(player.activityMap, [](int taken) { return taken == 1 ? std::optional(1) : std::nullopt; });
    answer["friends"] = keyed(player.friendMap, [](const UserFriend&) { return std::optional(1); });
    Json::Value mail(Json::objectValue);
    // Listed by the letter's own id rather than the map's key, and with a title instead of a
    // number, so keyed does not fit.
    for (const auto& [key, letter] : player.emailMap) {
        if (letter.state != UserEmail::kClaimed) mail[std::to_string(letter.id)] = letter.title;
    }
    answer["mail"] = std::move(mail);
    return answer;
}

}  // namespace

// The try block covers the whole body, so a failure anywhere in a command ends as "ok": false with
// its reason. Frames already run and touches already sent are not undone.
Json::Value Drive::run(std::string_view line) try {
    const std::vector<std::string> arguments = words(line);
    const std::string& command = arguments.at(0);
    const std::string second = arguments.size() > 1 ? arguments[1] : "";

    if (command == "wait" && arguments.size() == 2) {
        const double seconds = number(second);
        if (seconds < 0 || seconds > kLongestWait) throw Failure("wait takes 0 to 3600 seconds");
        frames(seconds);
        return ok();
    }
    if (command == "until" && arguments.size() >= 3) {
        // Taken from the raw line, not joined from the words, so that repeated spaces in a text
        // still match.
        const std::string wanted = rest(line, 2);
        if (second == "scene") {
            // The lambda's references to locals hold because until calls it only before it
            // returns.
            return until("scene " + wanted, [&]() -> std::optional<Json::Value> {
                if (sceneName() != wanted) return std::nullopt;
                return ok();
            });
        }
        if (second == "picture" || second == "text") {
            return until(second + " " + wanted, [&]() -> std::optional<Json::Value> {
                const auto found = topmost(naming(second, wanted));
                if (!found) return std::nullopt;
                return ok(json::object({{"box", box(found->box)}}));
            });
        }
    }
    // "tap text Start" also has three words, so the two kinds are ruled out here before the words
    // are read as coordinates.
    if (command == "tap" && arguments.size() == 3 && second != "picture" && second != "text") {
        tap(point(arguments, 1));
        return ok();
    }
    if (command == "tap" && arguments.size() >= 3) {
        const std::string wanted = rest(line, 2);
        const auto found = topmost(naming(second, wanted));
        if (!found) throw Failure("no " + second + " '" + wanted + "' on the screen");
        // The touch goes to the stage as a plain point, so whatever takes touches there receives
        // it, not necessarily the node found. The answer rounds the point; the touch does not.
        const engine::Vec2 centre = found->box.center();
        tap(centre);
        return ok(json::object({{"x", Json::Int(std::lround(centre.x))}, {"y", Json::Int(std::lround(centre.y))}}));
    }
    if (command == "drag" && arguments.size() == 5) {
        drag(point(arguments, 1), point(arguments, 3));
        return ok();
    }
    if (command == "type" && arguments.size() >= 2) {
        type(rest(line, 1));
        return ok();
    }
    if (command == "back" && arguments.size() == 1) {
        stage_.pressBack();
        frame();
        return ok();
    }
    if (command == "tree" && arguments.size() == 1) return tree();
    if (command == "state" && arguments.size() == 1) return state();
    if (command == "shot" && arguments.size() >= 2) {
        const std::string file = rest(line, 1);
        if (!stage_.screenshot().savePng(file)) throw Failure("cannot write " + file);
        return ok();
    }
    // Also reached by a known command with the wrong number of words, or by an until with a kind
    // it does not know.
    throw Failure("unknown command: " + std::string(line));
} catch (const std::exception& failure) {
    return json::object({{"ok", false}, {"error", failure.what()}});
}

void Drive::frame() {
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stage_.frameInterval()));
    // Sleeps until one interval after the previous frame started. If that moment has passed, it
    // returns at once, and since lastFrame_ is then set to the present, late frames are not made
    // up for by a burst of fast ones.
    if (awaitingReply()) std::this_thread::sleep_until(lastFrame_ + interval);
    lastFrame_ = Clock::now();
    // The step is the same length whether or not the clock slept, so game time does not depend on
    // the machine's speed.
    stage_.step(stage_.frameInterval());
}

void Drive::frames(double seconds) {
    // Rounds up to whole frames. Without the small subtraction, a quotient that floating point
    // leaves at 30.000000000000004 would cost a 31st frame. A wait of 0 runs none.
    const auto count = static_cast<long>(std::ceil(seconds / stage_.frameInterval() - 1e-9));
    for (long done = 0; done < count; ++done) frame();
}

// Reports true during any counted transfer, or after a socket frame was sent and nothing has come
// back yet. It also updates the send bookkeeping, so a send is noticed at the next call.
bool Drive::awaitingReply() {
    if (NetworkActivity::transfersInFlight() > 0) return true;
    const std::uint64_t sent = NetworkActivity::framesSent();
    const std::uint64_t received = NetworkActivity::framesReceived();
    // A new send restarts the patience and notes how many frames had arrived. With 7 received at
    // that moment, the eighth ends the wait, whatever it contains.
    if (sent != framesSent_) {
        framesSent_ = sent;
        framesReceivedAtSend_ = received;
        lastSend_ = Clock::now();
    }
    // The time limit keeps a frame that gets no reply from holding the game to real time for good.
    return received == framesReceivedAtSend_ && Clock::now() - lastSend_ < kSocketPatience;
}

Json::Value Drive::until(const std::string& what, const std::function<std::optional<Json::Value>()>& found) {
    // Adds up frame intervals rather than measured time, so the limit is in game time. The
    // condition is tested before the first frame, so one that already holds costs none, and before
    // the limit, so a match on the last frame still counts.
    for (double waited = 0;; waited += stage_.frameInterval()) {
        if (auto answer = found()) return *answer;
        // The 60 in the text repeats kPatience and must change with it.
        if (waited >= kPatience) throw Failure("no " + what + " after 60 seconds; the scene is " + sceneName());
        frame();
    }
}

void Drive::tap(engine::Vec2 point) {
    stage_.touchBegan(0, point);
    // Press and release fall in separate frames, so the game runs once with the finger down.
    frame();
    stage_.touchEnded(0, point);
    frame();
}

void Drive::drag(engine::Vec2 from, engine::Vec2 to) {
    stage_.touchBegan(0, from);
    frame();
    for (int step = 1; step <= kDragSteps; ++step) {
        // The cast matters: integer division would give 0 for every step but the last. The tenth
        // move lands on the target itself, before the release there.
        stage_.touchMoved(0, from + (to - from) * (static_cast<float>(step) / kDragSteps));
        frame();
    }
    stage_.touchEnded(0, to);
    frame();
}

void Drive::type(std::string_view text) {
    // As a keyboard sends them: one character at a time, and "\n" for Enter, which comes on its own.
    constexpr std::string_view kEnter = "\\n";
    while (!text.empty()) {
        std::string_view key;
        // A command is a single line, so Enter is written as a backslash followed by an n; those
        // two characters therefore cannot be typed as text.
        if (text.starts_with(kEnter)) {
            key = "\n";
            text.remove_prefix(kEnter.size());
        } else {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so "é", the bytes C3 A9, is
            // sent whole with length 2. Splitting it would hand the field invalid text.
            std::size_t length = 1;
            while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
            key = text.substr(0, length);
            text.remove_prefix(length);
        }
        // Looked up again for each key, since Enter or the game's own handlers may take the
        // keyboard away midway. What was typed before that stays in the field.
        engine::TextField* const field = engine::TextField::attached();
        if (!field) throw Failure("no text field has the keyboard");
        field->insertText(key);
        frame();
    }
}

std::optional<ShownNode> Drive::topmost(const std::function<bool(const ShownNode&)>& test) {
    if (!stage_.scene()) return std::nullopt;
    const std::vector<ShownNode> shown = shownNodes(*stage_.scene(), stage_.size());
    // Walks the list backwards because nodes drawn later lie on top. The match is returned as a
    // copy, as the list ends with this call.
    for (auto node = shown.rbegin(); node != shown.rend(); ++node) {
        if (test(*node)) return *node;
    }
    return std::nullopt;
}

std::string Drive::sceneName() const {
    // Empty during a change, so "until scene" does not match before the change is over.
    const engine::Scene* const scene = stage_.isChangingScene() ? nullptr : stage_.scene();
    if (!scene) return "";
    const engine::Node* const main = scene->mainLayer();
    return classNameOf(main ? *main : *scene);
}

Json::Value Drive::tree() {
    Json::Value nodes(Json::arrayValue);
    if (stage_.scene()) {
        for (const ShownNode& shown : shownNodes(*stage_.scene(), stage_.size())) {
            Json::Value node =
                json::object({{"class", shown.className}, {"box", box(shown.box)}, {"depth", shown.depth}});
            // Picture, text, clipped and rotation appear only when they say something, so readers
            // must allow for their absence.
            if (!shown.picture.empty()) node["picture"] = shown.picture;
            if (!shown.text.empty()) node["text"] = shown.text;
            if (shown.clipped) node["clipped"] = true;
            // A tilt is what a player sees of a vehicle on a slope; journeys aim by it.
            float rotation = 0;
            // A node's rotation is relative to its parent, so the angles are summed up to the
            // root: 10 inside a parent at -10 gives 0 and is left out.
            for (const engine::Node* at = shown.node; at; at = at->parent()) rotation += at->rotation();
            if (rotation != 0) node["rotation"] = rotation;
            // What the guide's hint lets through, which a player sees as its lit hole.
            if (const auto* const hint = dynamic_cast<const FreshHelpLayer*>(shown.node)) {
                // The allowed area is in the layer's own coordinates and is transformed to match
                // the boxes.
                node["touchable"] = box(hint->worldTransform()(hint->allowedArea()));
            }
            nodes.append(std::move(node));
        }
    }
    return ok(json::object({{"nodes", std::move(nodes)}}));
}

Json::Value Drive::state() {
    Json::Value answer = json::object({{"scene", sceneName()}});
    // Set to null first so that the keys are present even without a player; "record", by contrast,
    // is then missing.
    for (const char* const field : {"uid", "level", "money1", "money2"}) answer[field] = Json::Value();
    if (user) {
        answer["uid"] = user->uid;
        answer["level"] = user->getLevel();
        answer["money1"] = user->getMoney1();
        answer["money2"] = user->getMoney2();
        answer["record"] = record(*user);
    }
    // Only a battle has a round and a terrain to report.
    answer["round"] = Json::Value();
    answer["terrain"] = Json::Value();
    const engine::Scene* const scene = stage_.isChangingScene() ? nullptr : stage_.scene();
    // During a scene change the pointer is null, so round and terrain stay null and the windows
    // below stay an empty list.
    if (const auto* const battle = scene ? dynamic_cast<const BattleScene*>(scene->mainLayer()) : nullptr) {
        answer["round"] = battle->getCurrentRound();
        // An empty hash is reported as null rather than as an empty string.
        if (const std::string terrain = BattleScene::terrainHash(); !terrain.empty()) answer["terrain"] = terrain;
    }
    answer["guide"] = json::object({{"step", freshHelpStep}, {"over", isFreshOver}});
    Json::Value windows(Json::arrayValue);
    if (scene) addWindows(*scene, windows);
    answer["windows"] = std::move(windows);
    Json::Value missing(Json::arrayValue);
    for (const std::string& name : engine::missingResources()) missing.append(name);
    answer["missing"] = std::move(missing);
    return ok(std::move(answer));
}

}  // namespace drive
