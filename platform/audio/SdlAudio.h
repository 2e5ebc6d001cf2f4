#pragma once
// SDL's audio subsystem is used from two threads: the recitation device on the
// UI thread and the button sounds on their worker. Starting and stopping the
// subsystem and opening and closing devices change SDL's global audio state,
// which SDL does not guard, so both go through these functions and one lock.
// The lock is never held while SDL calls back into the program.
//
// SDL is loaded when audio is first used: it brings the libraries of every
// sound and display system it supports.
#include <SDL.h>

#include <mutex>

#include "platform/audio/LoadedLibrary.h"

namespace lumaqi {

// The SDL functions the program calls.
struct TSdlLibrary {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
};

// SDL, loaded on the first call and kept to the end of the process (its
// threads may still run at exit); null when it cannot be loaded, which counts
// as no audio output.
inline const TSdlLibrary* Sdl() {
  static const TSdlLibrary* const library = []() -> const TSdlLibrary* {
    TSdlLibrary sdl;
    const TLibrarySymbol symbols[] = {
        {"SDL_SetHint", &sdl.SetHint},
        {"SDL_InitSubSystem", &sdl.InitSubSystem},
        {"SDL_QuitSubSystem", &sdl.QuitSubSystem},
        {"SDL_OpenAudioDevice", &sdl.OpenAudioDevice},
        {"SDL_CloseAudioDevice", &sdl.CloseAudioDevice},
        {"SDL_PauseAudioDevice", &sdl.PauseAudioDevice},
        {"SDL_RWFromFile", &sdl.RWFromFile},
        {"SDL_LoadWAV_RW", &sdl.LoadWAV_RW},
        {"SDL_FreeWAV", &sdl.FreeWAV},
        {"SDL_QueueAudio", &sdl.QueueAudio},
        {"SDL_ClearQueuedAudio", &sdl.ClearQueuedAudio},
        {"SDL_GetQueuedAudioSize", &sdl.GetQueuedAudioSize},
    };
    return LoadLibrarySymbols("libSDL2-2.0.so.0", symbols) ? new TSdlLibrary(sdl) : nullptr;
  }();
  return library;
}

// Never destroyed: the shared sound player stops SDL from a static destructor.
inline std::mutex& SdlAudioMutex() {
  static auto* const mutex = new std::mutex;
  return *mutex;
}

// Starts the audio subsystem (counted: each true answer is matched by one
// StopSdlAudio). False when there is no audio output. Every other function
// here, and Sdl() itself, is used only after a true answer.
inline bool StartSdlAudio() {
  std::lock_guard lock(SdlAudioMutex());
  const TSdlLibrary* sdl = Sdl();
  if (sdl == nullptr) return false;
  // SDL's own SIGINT and SIGTERM handlers only queue an event that this
  // program never reads, so they would make it deaf to both; the program
  // handles them itself.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
}

inline void StopSdlAudio() {
  std::lock_guard lock(SdlAudioMutex());
  Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_OpenAudioDevice on the default output with exactly the wanted format; 0 when it fails.
inline SDL_AudioDeviceID OpenSdlAudioDevice(const SDL_AudioSpec& wanted) {
  std::lock_guard lock(SdlAudioMutex());
  return Sdl()->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

inline void CloseSdlAudioDevice(SDL_AudioDeviceID device) {
  std::lock_guard lock(SdlAudioMutex());
  Sdl()->CloseAudioDevice(device);
}

}  // namespace lumaqi
