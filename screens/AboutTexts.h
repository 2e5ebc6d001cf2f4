#pragma once
// The About window's own texts. Like every 8-bit text of the program they are
// in the ANSI code page (Windows-1252): "\xA9" is the copyright sign.
namespace lumaqi {

inline constexpr const char* ProductName = "Lumaqi Player";
inline constexpr const char* NoticeLine = "\xA9 2026 Velmoran";
inline constexpr const char* WebAddress = "lumaqi.velmoran.org";

}  // namespace lumaqi
