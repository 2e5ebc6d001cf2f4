// The player: loads the data store from the archive beside the program, checks
// the system, then runs the main window and its pages until the window closes.
#include <QApplication>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayStart.h"
#include "app/MprisService.h"
#include "app/QtSystemInfo.h"
#include "app/SingleInstance.h"
#include "core/MemorizationSettings.h"
#include "core/StartupChecks.h"
#include "core/UGlobal.h"
#include "core/ZoomSetting.h"
#include "platform/base/Folders.h"
#include "platform/base/HugePageHeap.h"
#include "platform/qt/QuitOnSignal.h"
#include "screens/Accessibility.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "screens/ResumeState.h"
#include "screens/UserProgress.h"
#include "screens/Zoom.h"

namespace {

int RunPlayer(const lumaqi::TQuitOnSignal& quitOnSignal, lumaqi::TSingleInstance& instance) {
  lumaqi::TQtSystemInfo system;
  const std::string failure = lumaqi::StartupCheckFailure(system);
  if (!failure.empty()) {
    lumaqi::ShowMessageBox(failure);
    return EXIT_FAILURE;
  }
  lumaqi::TAppWindows windows;
  const std::string stateFile = lumaqi::TResumeState::DefaultFileName();
  lumaqi::TResumeState::Load(stateFile, std::cerr).ShowWindows(windows);
  lumaqi::TMprisService mpris(windows.FormAppMain());
  instance.OnRaise = [&mpris] { mpris.Raise(); };
  // A signal answered while a message box was open found no main loop to end.
  if (quitOnSignal.Received() != 0) return EXIT_SUCCESS;
  const int status = QApplication::exec();
  lumaqi::TResumeState::Remember(windows, stateFile, std::cerr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  lumaqi::UseHugePagesForHeap();
  if (const auto status = lumaqi::AnswerInformationOption(argc, argv, std::cout)) return *status;
  // Without a display there is no application object and messages go to stderr.
  std::unique_ptr<lumaqi::TZoomedApplication> app;
  std::unique_ptr<lumaqi::TQuitOnSignal> quitOnSignal;
  std::unique_ptr<lumaqi::TSingleInstance> instance;
  if (lumaqi::DisplayAvailable()) {
    {
      const lumaqi::TPlatformStartGuard guard;
      app = std::make_unique<lumaqi::TZoomedApplication>(argc, argv, lumaqi::ReadUserZoom());
    }
    QApplication::setApplicationName(lumaqi::ApplicationTitle);
    // Wayland matches the window with the desktop entry, and so with its icon.
    QGuiApplication::setDesktopFileName("org.velmoran.Lumaqi");
    lumaqi::InstallAccessibility();
    // From here on a stop request waits for the main loop, so the font file
    // extracted below is always deleted again.
    quitOnSignal = std::make_unique<lumaqi::TQuitOnSignal>();
    // A second start raises the player that runs and ends before it touches
    // the font file that player uses.
    instance = std::make_unique<lumaqi::TSingleInstance>();
    if (!instance->Claim()) {
      if (lumaqi::TMprisService::RaiseRunningPlayer() || instance->AskToRaise()) return EXIT_SUCCESS;
      std::cerr << lumaqi::ApplicationTitle << " runs already, but it could not be reached to show its window.\n";
      return EXIT_FAILURE;
    }
  }
  try {
    lumaqi::InitializeDataStore();
    lumaqi::ReadRecitationSettings(lumaqi::AppFolder);  // refuses bad memorization settings in Lumaqi.conf
    lumaqi::OpenUserProgress(lumaqi::GetUserDataFolder());
  } catch (const std::exception& error) {
    lumaqi::ShowMessageBox(lumaqi::MessageOf(error));
    lumaqi::DeleteFontFile();
    return EXIT_FAILURE;
  }
  int status = EXIT_FAILURE;
  if (app) {
    status = RunPlayer(*quitOnSignal, *instance);
  } else {
    lumaqi::ReportNoDisplay();
  }
  // The main window deletes it too, but a failed check never made one.
  lumaqi::DeleteFontFile();
  lumaqi::FinalizeDataStore();
  return status;
}
