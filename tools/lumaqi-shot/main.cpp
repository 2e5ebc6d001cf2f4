// lumaqi-shot [--folder DIR] [--resume] [--recitation NAME] OUT.png [STEP...]
// Runs the player's windows headless with the data in DIR (default: beside this
// program), skipping only the system checks, plays the steps, prints one state
// line per step and saves the window with the focus to OUT.png. With --resume
// it starts from the user's saved place and saves where the steps left it, as
// the player does; without, it leaves that file alone. With --recitation it
// recites that installed recitation ("" the archive's own) instead of the one
// the user chose, and leaves the user's choice alone. With --progress it reads
// and writes the user's progress file as the player does; without, the steps
// start from no progress and it is forgotten at the end. --date YYYY-MM-DD
// makes that day today for the progress.
#include <QApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/LocalDay.h"
#include "core/UGlobal.h"
#include "core/ZoomSetting.h"
#include "platform/base/Folders.h"
#include "platform/base/HugePageHeap.h"
#include "platform/base/Settings.h"
#include "platform/base/Types.h"
#include "platform/qt/QuitOnSignal.h"
#include "screens/Accessibility.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "screens/ResumeState.h"
#include "screens/UserProgress.h"
#include "screens/Zoom.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace {

constexpr int ExitUsage = 2;

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << problem << '\n';
  std::cerr << "usage: lumaqi-shot [--folder DIR] [--resume] [--recitation NAME] [--progress] [--date YYYY-MM-DD]\n"
               "                   OUT.png [STEP...]\n"
               "steps: a key (Left Right Up Down PageUp PageDown Home End Insert Space Enter Esc Tab Plus Minus =,\n"
               "       F1 to F24, a letter or digit) with optional Shift+ Ctrl+ Alt+ prefixes, or a command\n"
               "       of the main window's key table (next-surah), which presses its key; wait:MS; hover:X,Y;\n"
               "       press:X,Y and release:X,Y (held between); click:X,Y; rclick:X,Y; wheel:N;\n"
               "       shot:FILE.png; copy (Ctrl+C, then a line clipboard=TEXT, line breaks as \\n).\n"
               "       Mouse steps take the same prefixes: Ctrl+click:X,Y\n";
  return ExitUsage;
}

struct TArguments {
  std::string folder;
  bool resume = false;
  bool progress = false;
  std::optional<std::string> date;
  std::optional<std::string> recitation;
  std::string out;
  std::vector<std::string> steps;
};

// A font folder of its own under $TMPDIR (else /tmp), removed with the
// object, so a player running beside it keeps its font file. Made here, not
// by Qt, which takes a TMPDIR that does not exist for "" and would make the
// folder in "/", and which reads folder names as UTF-8.
class TFontFolder {
 public:
  TFontFolder() {
    const char* chosen = std::getenv("TMPDIR");
    const std::string base = chosen != nullptr && *chosen != '\0' ? chosen : "/tmp";
    std::string name = lumaqi::IncludeTrailingPathDelimiter(base) + "lumaqi-shot-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
      throw lumaqi::Exception("cannot create a temporary folder for the font in " + base + ": " + std::strerror(errno));
    }
    path_ = lumaqi::IncludeTrailingPathDelimiter(name);
  }
  ~TFontFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TFontFolder(const TFontFolder&) = delete;
  TFontFolder& operator=(const TFontFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

bool ParseArguments(int argc, char** argv, TArguments& arguments) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--resume") {
      arguments.resume = true;
    } else if (option == "--progress") {
      arguments.progress = true;
    } else if (option == "--date" && i + 1 < argc) {
      arguments.date = argv[++i];
    } else if (option == "--date") {
      return false;
    } else if (option == "--folder" && i + 1 < argc) {
      arguments.folder = argv[++i];
    } else if (option == "--folder") {
      return false;
    } else if (option == "--recitation" && i + 1 < argc) {
      arguments.recitation = argv[++i];
    } else if (option == "--recitation") {
      return false;
    } else {
      break;
    }
  }
  if (i >= argc) return false;
  arguments.out = argv[i++];
  arguments.steps.assign(argv + i, argv + argc);
  return true;
}

// Qt's offscreen screen is 800 x 600 pixels. Scaled with the zoom, the window
// fits it at any zoom as the unzoomed window fits it, so the picture shows the
// zoom asked for. The screen is described in a file in the tool's own folder.
bool UseOffscreenScreen(int zoom, const std::string& folder) {
  const double factor = lumaqi::ZoomScaleFactor(zoom);
  const std::string file = folder + "screen.json";
  std::ofstream description(file);
  description << R"({"screens": [{"name": "lumaqi-shot", "x": 0, "y": 0, "width": )" << std::lround(800 * factor)
              << R"(, "height": )" << std::lround(600 * factor)
              << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})" << '\n';
  if (!description.flush()) {
    std::cerr << "lumaqi-shot: cannot write " << file << '\n';
    return false;
  }
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString("offscreen:configfile=" + file));
  return true;
}

// Noon of the given day, local time, for every reading of the clock.
std::optional<lumaqi::TClock> ClockOnDay(const std::string& text) {
  const std::optional<int> day = lumaqi::ParseDay(text);
  if (!day) return std::nullopt;
  std::tm noon{};
  noon.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  noon.tm_mon = std::stoi(text.substr(5, 2)) - 1;
  noon.tm_mday = std::stoi(text.substr(8, 2));
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::time_t moment = std::mktime(&noon);
  return [moment] { return moment; };
}

}  // namespace

int main(int argc, char** argv) {
  lumaqi::UseHugePagesForHeap();
  std::optional<TFontFolder> userData;
  try {
    userData.emplace();
  } catch (const std::exception& error) {
    std::cerr << "lumaqi-shot: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  const int zoom = lumaqi::ReadUserZoom();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !UseOffscreenScreen(zoom, userData->Path())) {
    return EXIT_FAILURE;
  }
  lumaqi::TZoomedApplication zoomed(argc, argv, zoom);
  QApplication::setApplicationName(lumaqi::ApplicationTitle);
  lumaqi::InstallAccessibility();

  TArguments arguments;
  if (!ParseArguments(zoomed.Argc(), zoomed.Argv(), arguments)) return Usage("");
  std::vector<lumaqi::TShotStep> steps;
  try {
    steps = lumaqi::ParseShotSteps(arguments.steps);
  } catch (const std::exception& error) {
    return Usage(error.what());
  }
  lumaqi::TClock clock = lumaqi::SystemTime;
  if (arguments.date) {
    const auto onDay = ClockOnDay(*arguments.date);
    if (!onDay) return Usage("--date " + *arguments.date + ": not a date of the form 2026-12-17");
    clock = *onDay;
  }

  // Messages are printed, not shown: nothing may wait for a click.
  lumaqi::SetMessageSink([](const std::string& text) { std::cerr << "message: " << text << std::endl; });
  // Stopped from outside, it still removes its font folder.
  lumaqi::TQuitOnSignal quitOnSignal;
  const std::string folder =
      lumaqi::IncludeTrailingPathDelimiter(arguments.folder.empty() ? lumaqi::GetAppFolder() : arguments.folder);
  try {
    lumaqi::InitializeDataStore(folder, userData->Path(), lumaqi::ReadArchivePassword(folder));
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
  }

  lumaqi::OpenUserProgress(arguments.progress ? lumaqi::GetUserDataFolder() : "", clock);

  int status = EXIT_SUCCESS;
  {
    lumaqi::TAppWindows windows;
    const std::string stateFile = lumaqi::TResumeState::DefaultFileName();
    if (arguments.resume) {
      lumaqi::TResumeState::Load(stateFile, std::cerr).ShowWindows(windows);
    } else {
      windows.FormAppMain().show();
    }
    if (arguments.recitation) windows.FormAppMain().UseRecitation(*arguments.recitation);
    lumaqi::TShotDriver driver(windows.FormAppMain(), std::cout);
    if (quitOnSignal.Received() == 0) driver.Run(steps);
    if (quitOnSignal.Received() != 0) {
      std::cerr << "lumaqi-shot: stopped (" << ::strsignal(quitOnSignal.Received()) << "); no picture written\n";
      status = EXIT_FAILURE;
    } else if (!lumaqi::SaveShotPicture(driver.FinalPicture(), arguments.out)) {
      std::cerr << "lumaqi-shot: cannot write the picture " << arguments.out << '\n';
      status = EXIT_FAILURE;
    }
    if (arguments.resume) lumaqi::TResumeState::Remember(windows, stateFile, std::cerr);
  }
  lumaqi::FinalizeDataStore();
  return status;
}
