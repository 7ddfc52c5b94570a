#include "data/ChannelUserEntity.h"

namespace {

constexpr int kChineseChannels[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 19, 20, 21, 22, 23, 24, 100, 101, 102, 103};
constexpr int kVietnameseChannels[] = {3, 13, 14, 17};

}  // namespace

ChannelUserEntity channelUser;

ChannelUserEntity::ChannelUserEntity() {
    langTypeByChannel.fill(Language::kEnglish);
    for (const int channel : kChineseChannels) langTypeByChannel[channel] = Language::kChinese;
    for (const int channel : kVietnameseChannels) langTypeByChannel[channel] = Language::kVietnamese;
}

int ChannelUserEntity::languageOf(int channel) const {
    return channel >= 0 && channel < kChannelCount ? langTypeByChannel[channel] : Language::kEnglish;
}
