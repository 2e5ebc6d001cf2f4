#pragma once
// SDL's audio subsystem is used from two threads: the recitation device on the
// UI thread and the button sounds on their worker. Starting and stopping the
// subsystem and opening and closing devices change SDL's global audio state,
// which SDL does not guard, so both go through these functions and one lock.
// The lock is never held while SDL calls back into the program.
#include <SDL.h>

#include <mutex>

namespace lumaqi {

// Never destroyed: the shared sound player stops SDL from a static destructor.
inline std::mutex& SdlAudioMutex() {
  static auto* const mutex = new std::mutex;
  return *mutex;
}

// Starts the audio subsystem (counted: each true answer is matched by one
// StopSdlAudio). False when there is no audio output.
inline bool StartSdlAudio() {
  std::lock_guard lock(SdlAudioMutex());
  // SDL's own SIGINT and SIGTERM handlers only queue an event that this
  // program never reads, so they would make it deaf to both; the program
  // handles them itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

inline void StopSdlAudio() {
  std::lock_guard lock(SdlAudioMutex());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_OpenAudioDevice on the default output with exactly the wanted format; 0 when it fails.
inline SDL_AudioDeviceID OpenSdlAudioDevice(const SDL_AudioSpec& wanted) {
  std::lock_guard lock(SdlAudioMutex());
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

inline void CloseSdlAudioDevice(SDL_AudioDeviceID device) {
  std::lock_guard lock(SdlAudioMutex());
  SDL_CloseAudioDevice(device);
}

}  // namespace lumaqi
