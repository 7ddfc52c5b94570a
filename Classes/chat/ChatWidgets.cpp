#include "chat/ChatWidgets.h"

#include "data/StringUtils.h"

bool ChatInputField::onInsert(std::string_view text) {
    if (text == "\n") return false;
    // Tested before the insertion, so one paste may pass the limit.
    return limit_ >= 0 && StringUtils::getUtf8CharLength(this->text(), 2) >= limit_;
}
