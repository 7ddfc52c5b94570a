/*
 * Fills the language table when the global record is constructed and answers lookups, with English
 * outside 0 to 114.
 */
#include "data/ChannelUserEntity.h"

ChannelUserEntity channelUser;

ChannelUserEntity::ChannelUserEntity() {
    for (int channel = 0; channel < kChannelCount; ++channel) langTypeByChannel[channel] = Language::ofChannel(channel);
}

int ChannelUserEntity::languageOf(int channel) const {
    return channel >= 0 && channel < kChannelCount ? langTypeByChannel[channel] : Language::kEnglish;
}
