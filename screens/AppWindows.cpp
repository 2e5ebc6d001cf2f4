/*
 * Builds the main window first, then each page inside RunAction, so a page that fails stays null
 * for SetPages.
 */
#include "screens/AppWindows.h"

#include "screens/MessageBox.h"

namespace lumaqi {

TAppWindows::TAppWindows() : main_(std::make_unique<TFormAppMain>()) {
  RunAction([this] { quran_ = std::make_unique<TFormQuran>(*main_); });
  RunAction([this] { compare_ = std::make_unique<TFormCompare>(*main_); });
  main_->SetPages(quran_.get(), compare_.get());
}

}  // namespace lumaqi
