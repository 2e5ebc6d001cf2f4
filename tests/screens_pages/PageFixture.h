#pragma once
// The default content loaded once per test program, lists changed for one test
// and put back after it, a host that records what the page asks of it, and
// modal windows stepped from inside their loop.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/StringList.h"
#include "platform/base/Types.h"
#include "screens/ModalForm.h"
#include "screens/Page.h"

namespace lumaqi::test {

// Loads the data store from LUMAQI_BIN_DIR and registers the Arabic font; false
// (with the reason in `why`) when the default content is not there.
bool LoadDefaultContent(std::string& why);

// A test on the default content; it is skipped when the content is missing.
class ContentTest : public testing::Test {
 protected:
  void SetUp() override;
};

// Puts back the items of a list when it goes out of scope.
class TListRestorer {
 public:
  explicit TListRestorer(TStringList& list) : list_(list), saved_(list.begin(), list.end()) {}
  ~TListRestorer();
  TListRestorer(const TListRestorer&) = delete;
  TListRestorer& operator=(const TListRestorer&) = delete;

 private:
  TStringList& list_;
  std::vector<std::string> saved_;
};

// Sets name=value ahead of every other item, so lookups find it first.
void OverrideValue(TStringList& list, const std::string& name, const std::string& value);
// Leaves out every item whose name starts with the prefix (case as written).
void RemoveNamesStartingWith(TStringList& list, const std::string& prefix);

class TFakeHost : public TPageHost {
 public:
  bool IsPlaying() const override { return playing; }
  void StopIfPlaying() override {
    ++stops;
    playing = false;
  }
  void btnPlayClick() override { ++plays; }

  bool playing = false;
  int stops = 0;
  int plays = 0;
};

// Runs the form's ShowModal; `whileOpen` runs once the modal loop is running
// and gets the window in front. A window still open afterwards is closed.
int RunModal(TModalForm& form, const std::function<void(TModalForm&)>& whileOpen);

// Pixels of the image within the rectangle whose colour lies within `tolerance`
// of the colour on every channel.
int CountPixelsNear(const QImage& image, const TRect& area, TColor color, int tolerance);

}  // namespace lumaqi::test
