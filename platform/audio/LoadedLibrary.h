#pragma once
// Libraries loaded when first needed, not at start, so that a start that plays
// nothing does not map and relocate them and the libraries they bring.
#include <dlfcn.h>

#include <cstring>
#include <span>

namespace lumaqi {

// One function of a library by name, and the function pointer that receives
// its address. dlsym answers a data pointer, which POSIX lets stand for a
// function; it is copied into the function pointer as bytes.
struct TLibrarySymbol {
  const char* name;
  void* function;
};
static_assert(sizeof(void*) == sizeof(void (*)()));

// Loads the library (kept to the end of the process) and fills every symbol;
// false when the library or any of the functions is missing.
inline bool LoadLibrarySymbols(const char* soname, std::span<const TLibrarySymbol> symbols) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  for (const TLibrarySymbol& symbol : symbols) {
    void* address = dlsym(handle, symbol.name);
    if (address == nullptr) return false;
    std::memcpy(symbol.function, &address, sizeof address);
  }
  return true;
}

}  // namespace lumaqi
