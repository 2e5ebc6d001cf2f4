#include "screens/AppWindows.h"

#include "screens/MessageBox.h"

namespace lumaqi {

TAppWindows::TAppWindows() : main_(std::make_unique<TFormAppMain>()) {
  RunAction([this] { quran_ = std::make_unique<TFormQuran>(*main_); });
  main_->SetPages(quran_.get(), nullptr, nullptr);
}

}  // namespace lumaqi
