/*
 * Reads and saves the user's Zoom setting, moves between the fixed ZoomSteps, and picks the
 * largest zoom at which the window still fits an area. ReadUserZoom returns 100 whenever the
 * settings cannot be loaded. FittingZoom tests the asked zoom first and then walks down through
 * the steps with PriorZoomStep.
 */
#include "core/ZoomSetting.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "platform/base/UserSettings.h"

namespace lumaqi {

namespace {

constexpr const char* kZoomName = "Zoom";

// The area scales inversely with the zoom: at zoom z an area measured as A at
// zoom e holds A * e / z pixels of the window's own size.
bool FitsAt(int zoom, int inEffect, int windowSide, int areaSide) {
  // The products are computed in 64 bits so that large sizes cannot overflow int. A window side of
  // 1000 at zoom 150 against an area side of 800 at zoom 200 gives 150000 <= 160000, so it fits.
  return static_cast<long long>(windowSide) * zoom <= static_cast<long long>(areaSide) * inEffect;
}

}  // namespace

// Values outside 100..300 and a missing key both give 100.
int ReadZoom(const TUserSettings& settings) { return settings.IntValue(kZoomName, ZoomNone, ZoomMost).value_or(ZoomNone); }

int ReadUserZoom() {
  try {
    return ReadZoom(TUserSettings::Load());
  } catch (const std::exception& error) {
    std::cerr << error.what() << "; the window is not zoomed.\n";
    return ZoomNone;
  }
}

void SaveUserZoom(int percent) {
  TUserSettings settings = TUserSettings::Load();
  settings.Set(kZoomName, std::to_string(percent));
  settings.Save();
}

int NextZoomStep(int percent) {
  // Returns the first step strictly above the value: 130 gives 150, and 300 gives end(), which
  // falls back to 300.
  const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
  return next == ZoomSteps.end() ? ZoomSteps.back() : *next;
}

int PriorZoomStep(int percent) {
  // Returns the step strictly below the value: 130 gives 125, and 100 or anything lower gives 100.
  const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
  return next == ZoomSteps.begin() ? ZoomSteps.front() : *(next - 1);
}

int FittingZoom(int asked, int inEffect, int windowWidth, int windowHeight, int areaWidth, int areaHeight) {
  const auto fits = [&](int zoom) {
    return FitsAt(zoom, inEffect, windowWidth, areaWidth) && FitsAt(zoom, inEffect, windowHeight, areaHeight);
  };
  if (fits(asked)) return asked;
  // The asked zoom does not have to be a step (130 tries 130, then 125). The loop stops when it
  // reaches 100, and 100 is returned without being tested.
  for (int zoom = PriorZoomStep(asked); zoom > ZoomNone; zoom = PriorZoomStep(zoom)) {
    if (fits(zoom)) return zoom;
  }
  return ZoomNone;
}

}  // namespace lumaqi
