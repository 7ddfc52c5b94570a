/*
 * Fills a small strip with the tail of the world chat list and redraws it whole on request. The
 * list is walked from its end, each line is cut into pieces that fit the width, and a line's last
 * pieces are taken first until the row limit is reached. While the layer is on stage, a
 * "refreshWorldContext" notification triggers the same rebuild.
 */
#include "chat/ChatMinLayer.h"

#include "common/LangText.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Label.h"

namespace {

constexpr float kFontSize = 16;
constexpr float kRowHeight = kFontSize * 1.3f;
constexpr float kFaceScale = 0.35f;
constexpr float kLeftMargin = 20;
constexpr float kLowestRow = -230;
constexpr float kWrapSlack = 6;

}  // namespace

bool ChatMinLayer::init() {
    if (!engine::Layer::init()) return false;
    // Must be set before the first refresh, which cuts the lines to this width.
    width_ = VisibleRect::getVisibleRect().size().width / 3;
    refreshWorldContext();
    return true;
}

void ChatMinLayer::onEnter() {
    engine::Layer::onEnter();
    observe("refreshWorldContext", [this] { refreshWorldContext(); });
    claimTouches(TouchPriority::kMenu, true);
}

void ChatMinLayer::onExit() {
    stopObserving("refreshWorldContext");
    releaseTouches();
    engine::Layer::onExit();
}

void ChatMinLayer::refreshWorldContext() {
    rows_.clear();
    removeAllChildren();
    for (auto line = chatWorldList.rbegin(); line != chatWorldList.rend() && rows_.size() < maxRows_; ++line) {
        const std::vector<std::string> pieces = getCutUpText(this, line->text, width_, FONT_A, kFontSize);
        // The limit counts pieces, not lines: with a limit of 3, a last line of four pieces shows
        // just its final three.
        for (auto piece = pieces.rbegin(); piece != pieces.rend() && rows_.size() < maxRows_; ++piece) {
            ChatInfoEntity row;
            row.text = *piece;
            row.colour = line->colour;
            rows_.push_back(row);
        }
    }
    const engine::Vec2 leftMiddle = VisibleRect::left();
    int index = 0;
    for (const ChatInfoEntity& row : rows_) {
        engine::Label* label = getShowLabel(row.text, FONT_A, kFontSize, 0, {width_, kRowHeight}, kFaceScale);
        // The row is cut to fit already; the label's own measure must not break it once more.
        label->setMaxWidth(width_ + kWrapSlack);
        label->setColor(row.colour);
        label->setOutline(1.5f);
        // Row 0 sits lowest and each further row is 16 * 1.3 = 20.8 higher: -230, -209.2, -188.4.
        label->setPosition(leftMiddle +
                           engine::Vec2(label->width() * 0.5f + kLeftMargin, index * kRowHeight + kLowestRow));
        addChild(label);
        ++index;
    }
}
