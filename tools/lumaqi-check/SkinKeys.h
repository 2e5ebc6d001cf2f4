#pragma once
// The skin keys the player reads, as the screens apply them, with the values
// that make sense for each.
#include <climits>
#include <string>
#include <vector>

namespace lumaqi {

struct TSkinKey {
  std::string name;
  bool number = true;  // read with StrToInt; otherwise a font name
  // A number outside low..high is taken by the player but cannot look right:
  // a window off every screen, a control of no size, a colour beyond 24 bits.
  int low = INT_MIN;
  int high = INT_MAX;
};

// Keys that must be present: the Main values read at start-up, the main window, the
// Arabic page, the translation page (left column a translation, right column the
// Arabic text, as the player configures them) and the surah chooser.
// `withCloseButton`: "Main.ShowBtnClose" is not 0, so the close button's bounds are read too.
std::vector<TSkinKey> RequiredSkinKeys(bool withCloseButton);

// The Al-Faatihah settings of the Arabic page; the page falls back to "Quran.pnlAyat"
// when any of them is absent or not a number, so they are optional as a group.
std::vector<TSkinKey> FaatihahSkinKeys();

}  // namespace lumaqi
