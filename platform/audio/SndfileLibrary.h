#pragma once
// libsndfile is loaded when the first audio file is decoded, not at start: it
// brings the libraries of every codec it reads (FLAC, Ogg, Vorbis, Opus, MP3),
// which a start that plays nothing would map and relocate for nothing.
#include <dlfcn.h>
#include <sndfile.h>

#include <type_traits>

namespace lumaqi {

// The libsndfile functions the program calls.
struct TSndfileLibrary {
  decltype(&sf_open_fd) OpenFd = nullptr;
  decltype(&sf_close) Close = nullptr;
  decltype(&sf_readf_float) ReadFloatFrames = nullptr;
  decltype(&sf_error) Error = nullptr;
  decltype(&sf_strerror) ErrorText = nullptr;
};

// The reason decoding is impossible when libsndfile cannot be loaded.
inline constexpr const char* SndfileMissing = "the audio decoder libsndfile (libsndfile.so.1) cannot be loaded";

// libsndfile, loaded on the first call and kept to the end of the process;
// null when it cannot be loaded.
inline const TSndfileLibrary* Sndfile() {
  static const TSndfileLibrary* const library = []() -> const TSndfileLibrary* {
    void* handle = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    auto* sndfile = new TSndfileLibrary;
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      complete = complete && function != nullptr;
    };
    resolve(sndfile->OpenFd, "sf_open_fd");
    resolve(sndfile->Close, "sf_close");
    resolve(sndfile->ReadFloatFrames, "sf_readf_float");
    resolve(sndfile->Error, "sf_error");
    resolve(sndfile->ErrorText, "sf_strerror");
    return complete ? sndfile : nullptr;
  }();
  return library;
}

}  // namespace lumaqi
