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
#include "app/QtSystemInfo.h"
#include "core/MemorizationSettings.h"
#include "core/StartupChecks.h"
#include "core/UGlobal.h"
#include "platform/qt/QuitOnSignal.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "screens/ResumeState.h"

namespace {

int RunPlayer(const lumaqi::TQuitOnSignal& quitOnSignal) {
  lumaqi::TQtSystemInfo system;
  const std::string failure = lumaqi::StartupCheckFailure(system);
  if (!failure.empty()) {
    lumaqi::ShowMessageBox(failure);
    return EXIT_FAILURE;
  }
  lumaqi::TAppWindows windows;
  const std::string stateFile = lumaqi::TResumeState::DefaultFileName();
  lumaqi::TResumeState::Load(stateFile, std::cerr).ShowWindows(windows);
  // A signal answered while a message box was open found no main loop to end.
  if (quitOnSignal.Received() != 0) return EXIT_SUCCESS;
  const int status = QApplication::exec();
  lumaqi::TResumeState::Remember(windows, stateFile, std::cerr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = lumaqi::AnswerInformationOption(argc, argv, std::cout)) return *status;
  // Without a display there is no application object and messages go to stderr.
  std::unique_ptr<QApplication> app;
  std::unique_ptr<lumaqi::TQuitOnSignal> quitOnSignal;
  if (lumaqi::DisplayAvailable()) {
    {
      const lumaqi::TPlatformStartGuard guard;
      app = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setApplicationName(lumaqi::ApplicationTitle);
    // Wayland matches the window with the desktop entry, and so with its icon.
    QGuiApplication::setDesktopFileName("org.velmoran.Lumaqi");
    // From here on a stop request waits for the main loop, so the font file
    // extracted below is always deleted again.
    quitOnSignal = std::make_unique<lumaqi::TQuitOnSignal>();
  }
  try {
    lumaqi::InitializeDataStore();
    lumaqi::ReadRecitationSettings(lumaqi::AppFolder);  // refuses bad memorization settings in Lumaqi.conf
  } catch (const std::exception& error) {
    lumaqi::ShowMessageBox(lumaqi::MessageOf(error));
    lumaqi::DeleteFontFile();
    return EXIT_FAILURE;
  }
  int status = EXIT_FAILURE;
  if (app) {
    status = RunPlayer(*quitOnSignal);
  } else {
    lumaqi::ReportNoDisplay();
  }
  // The main window deletes it too, but a failed check never made one.
  lumaqi::DeleteFontFile();
  lumaqi::FinalizeDataStore();
  return status;
}
