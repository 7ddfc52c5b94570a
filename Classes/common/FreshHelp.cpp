/*
 * Leads a new player through numbered steps read from an XML file, with progress kept in the
 * settings per user. `init` must run first: it sets the user, the screen anchors and the step
 * table that the other calls read. `showIcon` puts a hint layer on a node when the step's key
 * matches, and `checkComplete` removes it, advances and may show the next. The layer holds back
 * touches outside the step's area and offers a skip. The current step and the finished flag are
 * globals shared by both classes.
 */
#include "common/FreshHelp.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>

#include "common/LangText.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Action.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "protocol/Format.h"

namespace {

constexpr char kStepFile[] = "freshHelp.xml";
// The settings keys below are filled with a user id, so accounts on one device keep separate
// progress.
constexpr char kStepKey[] = "FreshStep_%d";
constexpr char kShowOverKey[] = "isNeedShowOver_%d";
constexpr char kCompleteKey[] = "complete_fresh_2_%d";
constexpr char kSentKey[] = "send_fresh_2_%d";
// Filled with a step number, not a user id, and looked up among the language texts.
constexpr char kCommentKey[] = "FRESHER_SHOW_HALL_%d";
constexpr char kGuidePicture[] = "fresh_girl.png";
constexpr char kBoxPicture[] = "fresh_box.png";
constexpr char kRoomNumberPicture[] = "fresh_show_room_num.png";
constexpr int kRoomNumberStep = 49;
constexpr int kRoomNumberZ = 9898;
constexpr int kGuideTag = 60080;
// Over the guide character, who would hide it while she speaks.
constexpr int kHandZ = 1;
constexpr float kBobDistance = 50;
constexpr float kBobSeconds = 0.5f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kStaySeconds = 3;
constexpr float kSkipSize = 30;
constexpr float kCommentSize = 33;
constexpr engine::Size kCommentBox{470, 130};
constexpr float kRoomNumberSize = 25;
constexpr engine::Size kRoomNumberBox{325, 93};
constexpr engine::Vec2 kRoomNumberOffset{-80, 195};
constexpr engine::Color kGuideTextColor{0, 30, 95};
constexpr float kBoxOverlap = 10;
constexpr float kBoxHeight = 152;

// The screen that the step file's areas and pictures are laid out on, the widest of the design sizes.
constexpr engine::Size kStepFileScreen{1136, 640};

// Set by `init` and used for saving progress; `finishUserFresh` and `getUserFreshInfo` take their
// own id instead.
int uid = 0;
// Screen points under the names that the step file uses in `relative`. Lookup is case-sensitive.
std::map<std::string, engine::Vec2, std::less<>> anchors;

std::string keyFor(const char* pattern, int id) {
    return formatText(pattern, id);
}

float floatOf(const tinyxml2::XMLElement& element, const char* name) {
    return element.FloatAttribute(name, 0);
}

std::string textOf(const tinyxml2::XMLElement& element, const char* name) {
    // A missing attribute comes back as a null pointer, which must not reach the string
    // constructor.
    const char* value = element.Attribute(name);
    return value ? value : "";
}

FreshHelpEntity stepOf(const tinyxml2::XMLElement& element) {
    FreshHelpEntity step;
    step.id = element.IntAttribute("id", 0);
    step.key = textOf(element, "key");
    step.name = textOf(element, "name");
    step.relative = textOf(element, "relative");
    step.posx = floatOf(element, "posx");
    step.posy = floatOf(element, "posy");
    step.startPosx = floatOf(element, "startPosx");
    step.startPosy = floatOf(element, "startPosy");
    step.endPosx = floatOf(element, "endPosx");
    step.endPosy = floatOf(element, "endPosy");
    step.angle = floatOf(element, "angle");
    step.time1 = floatOf(element, "time1");
    step.time2 = floatOf(element, "time2");
    step.touchPosx = floatOf(element, "touchPosx");
    step.touchPosy = floatOf(element, "touchPosy");
    step.touchWidth = floatOf(element, "touchWidth");
    step.touchHeight = floatOf(element, "touchHeight");
    return step;
}

void fillAnchors() {
    anchors = {{"leftTop", VisibleRect::leftTop()},        {"left", VisibleRect::left()},
               {"leftBottom", VisibleRect::leftBottom()},  {"top", VisibleRect::top()},
               {"center", VisibleRect::center()},          {"bottom", VisibleRect::bottom()},
               {"rightTop", VisibleRect::rightTop()},      {"right", VisibleRect::right()},
               {"rightBottom", VisibleRect::rightBottom()}};
}

/// How far a step's area and picture move on this screen: a control placed from a side of the screen keeps to that
/// side when the screen is narrower than the one the step file was laid out on, while one placed from the centre
/// stays where it is.
engine::Vec2 sideShift(const std::string& relative) {
    if (!anchors.contains(relative)) return {};
    std::string name = relative;
    // Lower case lets `top` be found in `leftTop`, after the exact name has passed the check
    // above.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto side = [&](std::string_view low, std::string_view high) {
        if (name.find(low) != std::string::npos) return -1.0F;
        return name.find(high) != std::string::npos ? 1.0F : 0.0F;
    };
    const engine::Size visible = VisibleRect::getVisibleRect().size();
    // On a visible area of 960 by 640, `leftTop` gives -1 * (960 - 1136) / 2 = 88 across and 0 up.
    // `right` gives -88, and `center` does not move.
    return {side("left", "right") * (visible.width - kStepFileScreen.width) / 2,
            side("bottom", "top") * (visible.height - kStepFileScreen.height) / 2};
}

/// The guide character with her speech box, slid in, held and slid out.
void sayWithGuide(engine::Sprite* guide, const std::string& text) {
    const float height = VisibleRect::getVisibleRect().height / 3;
    const float windowWidth = engine::stage().size().width;
    // The box stays on the guide between speeches, so a second speech reuses it and replaces the
    // label inside.
    engine::Sprite* box = guide->childByTag<engine::Sprite>(SharedTag::kGuideBox);
    if (!box) {
        box = guide->addChild(engine::Sprite::create(kBoxPicture), 0, SharedTag::kGuideBox);
        if (box) box->setPosition({guide->width() + box->width() / 2 - kBoxOverlap, kBoxHeight});
    }
    // Without the box picture the guide still slides past, but says nothing.
    const float boxWidth = box ? box->width() : 0;
    if (box) {
        box->removeAllChildren();
        engine::Label* const label =
            engine::Label::create(text, kCommentSize, kCommentBox, engine::HAlign::Center, engine::VAlign::Center);
        label->setColor(kGuideTextColor);
        label->setPosition(box->size().center());
        box->addChild(label);
    }
    // An earlier slide would otherwise go on moving her alongside the new one. She then starts
    // again from beyond the left edge.
    guide->stopAllActions();
    guide->setPosition({-guide->width(), height});
    // The whole passage takes 0.3 + 3 + 0.3 = 3.6 seconds. She stops left of the middle to leave
    // room for the box, and ends beyond the right edge without being removed.
    guide->runAction(engine::act::sequence(
        engine::act::moveTo(kSlideSeconds, {windowWidth / 2 - boxWidth / 3 - guide->width() / 2, height}),
        engine::act::delay(kStaySeconds), engine::act::moveTo(kSlideSeconds, {windowWidth + guide->width(), height})));
}

}  // namespace

// Counts from 1. A value above `stepCount()` means that the guide is finished.
int freshHelpStep = 1;
bool isFreshOver = false;
// State of the closing message: 0 is not due, 1 is due, and 2 is already shown.
int isNeedShowOver = 0;
std::map<int, FreshHelpEntity> freshHelpMap;

bool FreshHelp::init(int userId) {
    isFreshOver = false;
    uid = userId;
    // `uid` has to be set by now, because it is part of the key.
    isNeedShowOver = engine::settings::getInt(keyFor(kShowOverKey, uid), 0);
    freshHelpStep = engine::settings::getInt(keyFor(kStepKey, uid), 0);
    // A user without a stored step starts at 1, and that value is written back at once.
    if (freshHelpStep < 1) {
        freshHelpStep = 1;
        saveStep(freshHelpStep);
    }
    fillAnchors();
    freshHelpMap.clear();
    const auto bytes = engine::files::read(kStepFile);
    // An unreadable step file is the one case that returns false.
    if (!bytes) {
        engine::reportMissing(kStepFile);
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes->data(), bytes->size()) == tinyxml2::XML_SUCCESS) {
        if (const tinyxml2::XMLElement* root = document.RootElement()) {
            for (const auto* step = root->FirstChildElement(); step; step = step->NextSiblingElement()) {
                FreshHelpEntity entity = stepOf(*step);
                // The first element with an id wins; later ones with the same id are ignored.
                freshHelpMap.try_emplace(entity.id, std::move(entity));
            }
        }
    }
    // Finishing or skipping leaves the step past the last one, so a saved value like that ends the
    // guide at the next start.
    if (freshHelpStep > stepCount()) isFreshOver = true;
    return true;
}

// A step out of range, or a gap in the ids, gives a default entity instead of an error.
FreshHelpEntity FreshHelp::getEntityByStep(int step) {
    if (step <= 0 || step > stepCount()) return {};
    const auto found = freshHelpMap.find(step);
    return found == freshHelpMap.end() ? FreshHelpEntity() : found->second;
}

void FreshHelp::saveStep(int step) {
    engine::settings::setInt(keyFor(kStepKey, uid), step);
}

void FreshHelp::saveIsNeedShowOver(int value) {
    engine::settings::setInt(keyFor(kShowOverKey, uid), value);
}

// Changes the stored value alone; the step in memory and `isFreshOver` stay as they are.
void FreshHelp::finishUserFresh(int userId) {
    engine::settings::setInt(keyFor(kStepKey, userId), kFinishedStep);
}

int FreshHelp::getUserFreshInfo(int userId) {
    return engine::settings::getInt(keyFor(kStepKey, userId), 0);
}

// An unknown name, or a call before `init`, gives the origin.
engine::Vec2 FreshHelp::anchor(const std::string& name) {
    const auto found = anchors.find(name);
    return found == anchors.end() ? engine::Vec2() : found->second;
}

void FreshHelp::showIcon(engine::Node* node, int step, const std::string& key) {
    if (isFreshOver || !node) return;
    // Step 0 stands for the current step.
    const FreshHelpEntity entity = getEntityByStep(step == 0 ? freshHelpStep : step);
    // Callers may offer a node with its key at any time; nothing happens unless the step belongs
    // to that key.
    if (entity.key != key) return;
    engine::Sprite* const hand = engine::Sprite::create("fresh_" + entity.name + ".png");
    // Checked before the old hint is removed, so a missing picture leaves that hint in place.
    if (!hand) return;
    node->removeChildByTag(kHintTag);
    FreshHelpLayer* const layer = node->addChild(FreshHelpLayer::create(entity), kHintTag, kHintTag);
    layer->addChild(hand, kHandZ);
    hand->setRotation(entity.angle);
    hand->setPosition(anchor(entity.relative) + engine::Vec2(entity.posx, entity.posy));
    // Must follow `setPosition`, because the bobbing is centred on where the hand stands now.
    getIconActions(hand, entity);
    checkHasComment(layer);
}

void FreshHelp::getIconActions(engine::Sprite* sprite, const FreshHelpEntity& entity) {
    // Without any start or end offset the hand bobs: placed at height 300, it swings between 250
    // and 350.
    if (entity.startPosx == 0 && entity.startPosy == 0 && entity.endPosx == 0 && entity.endPosy == 0) {
        const engine::Vec2 at = sprite->position();
        sprite->runAction(engine::act::forever(
            engine::act::sequence(engine::act::moveTo(kBobSeconds, at - engine::Vec2(0, kBobDistance)),
                                  engine::act::moveTo(kBobSeconds, at + engine::Vec2(0, kBobDistance)))));
        return;
    }
    // Start and end are measured from the anchor, not from `posx` and `posy`. Absolute targets
    // keep the endless loop from drifting.
    const engine::Vec2 origin = anchor(entity.relative);
    sprite->runAction(engine::act::forever(engine::act::sequence(
        engine::act::moveTo(entity.time1, origin + engine::Vec2(entity.startPosx, entity.startPosy)),
        engine::act::moveTo(entity.time2, origin + engine::Vec2(entity.endPosx, entity.endPosy)))));
}

void FreshHelp::checkComplete(engine::Node* node, const std::string& key, engine::Node* nextNode,
                              const std::string& nextKey, bool save) {
    // The hint goes even when the key does not match, but only a matching key advances the step.
    if (node) node->removeChildByTag(kHintTag);
    if (isFreshOver || getEntityByStep(freshHelpStep).key != key) return;
    ++freshHelpStep;
    // With 50 steps, completing step 50 makes the counter 51 and ends the guide.
    if (freshHelpStep > stepCount()) {
        engine::log("[FreshHelp::checkComplete]完成新手引导");
        isFreshOver = true;
        isNeedShowOver = 1;
        // Stored at once: the next lobby reloads it, and the closing message would be lost.
        saveIsNeedShowOver(isNeedShowOver);
        engine::settings::setBool(keyFor(kCompleteKey, uid), true);
        engine::settings::setBool(keyFor(kSentKey, uid), false);
    }
    // Without `save` the advance lives in memory, and a new `init` resumes from the last stored
    // step.
    if (save) {
        engine::log(formatText("[FreshHelp::checkComplete]保存新手步骤->%d", freshHelpStep));
        saveStep(freshHelpStep);
    }
    // After the last step this does nothing, since `isFreshOver` stops `showIcon`.
    if (nextNode) showIcon(nextNode, freshHelpStep, nextKey);
}

void FreshHelp::checkHasComment(engine::Node* layer) {
    // At step 3 this looks for `FRESHER_SHOW_HALL_3`; a step without such a text passes in
    // silence.
    const std::string key = keyFor(kCommentKey, freshHelpStep);
    if (!layer || !langValueMap.contains(key)) return;
    engine::Sprite* guide = layer->childByTag<engine::Sprite>(kGuideTag);
    if (!guide) guide = layer->addChild(engine::Sprite::create(kGuidePicture), 0, kGuideTag);
    if (!guide) return;
    sayWithGuide(guide, langText(key));
}

void FreshHelp::showOverFresh(engine::Node* node) {
    if (!node || isNeedShowOver != 1) return;
    engine::Sprite* const guide = node->addChild(engine::Sprite::create(kGuidePicture), SharedTag::kGuideBox);
    if (!guide) return;
    sayWithGuide(guide, langText("FRESHER_SHOW_OVER"));
    // Moving from 1 to 2 and storing it shows the message once per user. If the picture was
    // missing, the value stays 1 and a later call tries again.
    saveIsNeedShowOver(++isNeedShowOver);
}

FreshHelpLayer::FreshHelpLayer(const FreshHelpEntity& entity) {
    initFreshHelpLayer(entity);
}

void FreshHelpLayer::onEnter() {
    claimTouches(TouchPriority::kGuideHint, true);
}

void FreshHelpLayer::initFreshHelpLayer(const FreshHelpEntity& entity) {
    // Area and picture share this centre, so they stay aligned whatever the screen size.
    const engine::Vec2 centre = VisibleRect::center() + sideShift(entity.relative);
    allowedArea_ = engine::Rect::around(centre + engine::Vec2(entity.touchPosx, entity.touchPosy),
                                        {entity.touchWidth, entity.touchHeight});
    if (engine::Sprite* const picture = addChild(engine::Sprite::create(entity.key + ".png"))) {
        picture->setPosition(centre);
    }
    engine::Label* const skip = addChild(engine::Label::create(langText("FRESHER_SKIP_GUIDE"), kSkipSize));
    skip->setOutline(2, {43, 29, 58});
    skip->setPosition(VisibleRect::top() - engine::Vec2(0, skip->height()));
    // Taken after the label has its position, since the bounds are compared with touches in this
    // layer's coordinates.
    skipArea_ = skip->bounds();
    // One step carries an extra note with its own text, placed from the screen centre without the
    // side shift.
    if (entity.id == kRoomNumberStep) {
        if (engine::Sprite* const note = addChild(engine::Sprite::create(kRoomNumberPicture), kRoomNumberZ)) {
            engine::Label* const text =
                engine::Label::create(langText("FRESHER_SHOW_ROOM_NUM"), kRoomNumberSize, kRoomNumberBox,
                                      engine::HAlign::Center, engine::VAlign::Center);
            text->setColor(kGuideTextColor);
            text->setPosition({note->width() / 2, note->height() * 2 / 5});
            note->addChild(text);
            note->setPosition(VisibleRect::center() + kRoomNumberOffset);
        }
    }
}

bool FreshHelpLayer::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 at = toLocal(touch.location);
    // Tested before the allowed area, so the skip works even where the two overlap.
    if (skipArea_.contains(at)) {
        isFreshOver = true;
        // One past the end is stored, so the next `init` also counts the guide as over.
        // `isNeedShowOver` is untouched, so skipping brings no closing message.
        freshHelpStep = FreshHelp::stepCount() + 1;
        FreshHelp::saveStep(freshHelpStep);
        // No member is used after this, as removal may destroy the layer.
        removeFromParent();
        return true;
    }
    // False lets a touch inside the area go on to the control beneath; elsewhere the layer keeps
    // it.
    return !allowedArea_.contains(at);
}
