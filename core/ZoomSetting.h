#pragma once
// The user's zoom of the whole window, in percent: "Zoom=150" in the per-user
// Lumaqi.conf. The keys step through a fixed list of zooms; the file may name
// any whole number in the range.
#include <array>

namespace lumaqi {

class TUserSettings;

inline constexpr int ZoomNone = 100;
inline constexpr int ZoomMost = 300;
inline constexpr std::array<int, 7> ZoomSteps = {100, 125, 150, 175, 200, 250, 300};

// The Zoom= value, or 100 when the file has none or a bad one (reported on stderr).
int ReadZoom(const TUserSettings& settings);
// The same from the user's settings folder; 100 when the file cannot be read.
int ReadUserZoom();
// Writes Zoom= into the user's Lumaqi.conf; throws lumaqi::Exception naming the file.
void SaveUserZoom(int percent);

// The next step above the zoom (the largest at the top), and below it (100 at the bottom).
int NextZoomStep(int percent);
int PriorZoomStep(int percent);

// The largest zoom up to the asked one at which a window of the given size fits
// an area measured at the zoom in effect: the asked zoom itself when it fits,
// else the largest step below it that does, else 100.
int FittingZoom(int asked, int inEffect, int windowWidth, int windowHeight, int areaWidth, int areaHeight);

}  // namespace lumaqi
