#pragma once

#include <string>

/// Sound effects and one music track. Without an audio device everything here is silent, not a failure.
/// Engine thread only.
namespace engine::audio {

/// Names one playback of an effect; never 0.
using Handle = int;

Handle playEffect(const std::string& file, bool loop = false);
/// Harmless for a playback that has ended.
void stopEffect(Handle handle);
void stopAllEffects();
bool isEffectPlaying(Handle handle);
/// From 0 to 1.
void setEffectsVolume(float volume);

/// Replaces the present track.
void playMusic(const std::string& file, bool loop = true);
void stopMusic();
/// The file of the present track; empty when there is none.
const std::string& currentMusic();
void setMusicVolume(float volume);

/// Pauses or resumes the music and all effects.
void setPaused(bool paused);

/// The stage opens and closes the device.
void open();
void close();

}  // namespace engine::audio
