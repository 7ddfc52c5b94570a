/*
 * Plays sound effects on a fixed set of mixer channels, plus one music track, all through an
 * optional device that `open()` fills and `close()` empties. While it is empty, playing still
 * hands out handles and records the music's name, but nothing sounds. Loaded effects stay cached
 * until the device closes, and a handle leads back to its channel through the table of latest
 * playbacks.
 */
#include "engine/Audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/detail/Sdl.h"

namespace engine::audio {
namespace {

constexpr int kChannels = 24;
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEndlessly = -1;
constexpr int kAnyChannel = -1;

struct Device {
    std::map<std::string, detail::Owned<Mix_Chunk, Mix_FreeChunk>> effects;
    detail::Owned<Mix_Music, Mix_FreeMusic> music;
    /// The latest playback on each channel.
    std::array<Handle, kChannels> handles{};
};

std::optional<Device> device;
Handle lastHandle = 0;
std::string musicFile;

/// Also without a device, a file that is not there is recorded as missing.
bool canPlay(const std::string& file) {
    if (files::exists(file)) return device.has_value();
    reportMissing(file);
    return false;
}

Mix_Chunk* loadEffect(const std::string& file) {
    // A file that failed to load leaves a null entry, so the next request tries it again.
    if (device && device->effects.contains(file) && device->effects[file]) return device->effects[file].get();
    if (!canPlay(file)) return nullptr;
    auto& effect = device->effects[file];
    effect.reset(Mix_LoadWAV(files::resolve(file).c_str()));
    if (!effect) reportMissing(file);
    return effect.get();
}

std::optional<int> channelOf(Handle handle) {
    // Channels not used yet hold 0, so 0 must not be looked up. A reused channel holds its newer
    // handle, which keeps an old one from stopping the wrong sound.
    if (!device || handle <= 0) return std::nullopt;
    const auto found = std::ranges::find(device->handles, handle);
    if (found == device->handles.end()) return std::nullopt;
    return static_cast<int>(found - device->handles.begin());
}

int mixerVolume(float volume) {
    // 0.5 becomes 64 of the mixer's 128; fractions are cut off.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

void open() {
    if (device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        return log(std::string("no sound: ") + SDL_GetError());
    }
    // Must match the size of `handles`, which is indexed by channel.
    Mix_AllocateChannels(kChannels);
    device.emplace();
}

void close() {
    stopMusic();
    if (!device) return;
    stopAllEffects();
    // Frees the effects, which has to happen while the mixer is still open.
    device.reset();
    Mix_CloseAudio();
    Mix_Quit();
}

Handle playEffect(const std::string& file, bool loop) {
    const Handle handle = ++lastHandle;
    if (Mix_Chunk* const effect = loadEffect(file)) {
        // Here the count is of extra repeats, so 0 plays once; for music 1 does.
        const int channel = Mix_PlayChannel(kAnyChannel, effect, loop ? kEndlessly : 0);
        // With all channels busy the result is -1, and the handle then matches no playback.
        if (channel >= 0) device->handles[channel] = handle;
    }
    return handle;
}

void stopEffect(Handle handle) {
    if (const auto channel = channelOf(handle)) Mix_HaltChannel(*channel);
}

void stopAllEffects() {
    if (device) Mix_HaltChannel(kAnyChannel);
}

bool isEffectPlaying(Handle handle) {
    const auto channel = channelOf(handle);
    // The table keeps the handle after the sound ends, so the mixer is asked too.
    return channel && Mix_Playing(*channel);
}

void setEffectsVolume(float volume) {
    if (device) Mix_Volume(kAnyChannel, mixerVolume(volume));
}

void playMusic(const std::string& file, bool loop) {
    stopMusic();
    // Set before the checks, so the name stands even when the track cannot be played.
    musicFile = file;
    if (!canPlay(file)) return;
    device->music.reset(Mix_LoadMUS(files::resolve(file).c_str()));
    if (!device->music) return reportMissing(file);
    Mix_PlayMusic(device->music.get(), loop ? kEndlessly : 1);
}

void stopMusic() {
    musicFile.clear();
    if (device) device->music.reset();
}

const std::string& currentMusic() {
    return musicFile;
}

void setMusicVolume(float volume) {
    if (device) Mix_VolumeMusic(mixerVolume(volume));
}

void setPaused(bool paused) {
    if (!device) return;
    if (paused) {
        Mix_Pause(kAnyChannel);
        Mix_PauseMusic();
    } else {
        Mix_Resume(kAnyChannel);
        Mix_ResumeMusic();
    }
}

}  // namespace engine::audio
