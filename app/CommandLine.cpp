/*
 * Answers the information options before Qt sees the arguments. The first --version, --help or -h
 * found prints to the given stream and yields success as the exit status; anything else yields
 * nothing, and the player starts.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "screens/KeyHelp.h"
#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

void PrintVersion(std::ostream& out) { out << ApplicationTitle << ' ' << LUMAQI_VERSION << '\n'; }

void PrintHelp(std::ostream& out) {
  out << "Usage: lumaqi [--help | --version] [Qt options]\n"
         "Plays the recitation of Al-Faatihah and surahs 78 to 114 and colours each word as it is recited.\n"
         "\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n"
         "\n"
         "The display is chosen by Qt: QT_QPA_PLATFORM=xcb or wayland picks one, and\n"
         "xvfb-run runs the player in a virtual display.\n"
         "\n"
         "Keys and mouse in the window (F1 shows them with what they do):\n"
      << KeyHelpText();
}

}  // namespace

std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out) {
  // The scan starts past the program name and stops at the first information option, so "--version
  // --help" prints only the version.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") {
      PrintVersion(out);
      return EXIT_SUCCESS;
    }
    if (argument == "--help" || argument == "-h") {
      PrintHelp(out);
      return EXIT_SUCCESS;
    }
  }
  return std::nullopt;
}

}  // namespace lumaqi
