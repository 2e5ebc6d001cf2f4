#pragma once
// SDL's audio subsystem is used from two threads: the recitation device on the
// UI thread and the button sounds on their worker. Starting and stopping the
// subsystem and opening and closing devices change SDL's global audio state,
// which SDL does not guard, so both go through these functions and one lock.
// The lock is never held while SDL calls back into the program.
//
// SDL is loaded when audio is first used, not at start: it brings the
// libraries of every sound and display system it supports, which a start that
// plays nothing would map and relocate for nothing.
#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <mutex>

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

// One function of SDL by name, and the member of TSdlLibrary that receives its
// address. dlsym answers a data pointer, which POSIX lets stand for a
// function; it is copied into the function pointer as bytes.
struct TSdlSymbol {
  const char* name;
  void* function;
};
static_assert(sizeof(void*) == sizeof(void (*)()));

// SDL, loaded on the first call and kept to the end of the process (its
// threads may still run at exit); null when it cannot be loaded, which counts
// as no audio output.
inline const TSdlLibrary* Sdl() {
  static const TSdlLibrary* const library = []() -> const TSdlLibrary* {
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    TSdlLibrary sdl;
    const TSdlSymbol symbols[] = {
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
    for (const TSdlSymbol& symbol : symbols) {
      void* address = dlsym(handle, symbol.name);
      if (address == nullptr) return nullptr;
      std::memcpy(symbol.function, &address, sizeof address);
    }
    return new TSdlLibrary(sdl);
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
