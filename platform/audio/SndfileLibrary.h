#pragma once
// libsndfile is loaded when the first audio file is decoded: it brings the
// libraries of every codec it reads (FLAC, Ogg, Vorbis, Opus, MP3).
#include <sndfile.h>

#include "platform/audio/LoadedLibrary.h"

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
    TSndfileLibrary sndfile;
    const TLibrarySymbol symbols[] = {
        {"sf_open_fd", &sndfile.OpenFd},
        {"sf_close", &sndfile.Close},
        {"sf_readf_float", &sndfile.ReadFloatFrames},
        {"sf_error", &sndfile.Error},
        {"sf_strerror", &sndfile.ErrorText},
    };
    return LoadLibrarySymbols("libsndfile.so.1", symbols) ? new TSndfileLibrary(sndfile) : nullptr;
  }();
  return library;
}

}  // namespace lumaqi
