#pragma once
// The program's windows in their order of creation: the main window, then the
// Arabic text page, then the translation page. The player and the headless
// driver build them alike.
#include <memory>

#include "screens/FAppMain.h"
#include "screens/FCompare.h"
#include "screens/FQuran.h"

namespace lumaqi {

class TAppWindows {
 public:
  // Needs the loaded data store. Each window reports a bad skin value through
  // the message box and keeps its design values for the rest, so all three
  // exist. Only a page whose building fails otherwise is reported and left out.
  TAppWindows();

  TFormAppMain& FormAppMain() { return *main_; }
  TFormQuran* FormQuran() { return quran_.get(); }
  TFormCompare* FormCompare() { return compare_.get(); }

 private:
  std::unique_ptr<TFormAppMain> main_;
  // The pages are destroyed before the main window, whose board holds them once shown.
  std::unique_ptr<TFormQuran> quran_;
  std::unique_ptr<TFormCompare> compare_;
};

}  // namespace lumaqi
