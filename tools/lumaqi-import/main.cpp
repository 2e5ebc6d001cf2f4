// lumaqi-import: turns a published per-verse recitation into the player's data.
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/ToolMain.h"
#include "tools/lumaqi-import/RecitationImport.h"

namespace lumaqi {
namespace {

constexpr int ExitWritten = 0;
constexpr int ExitNotWritten = ExitError;

const char* const UsageText =
    "usage: lumaqi-import [--timings FILE.json] [--password PW] AUDIO_DIR ARCHIVE OUT_ARCHIVE\n"
    "\n"
    "Copies the audio of the 571 verses the player carries (1:1..1:7, surahs 78..114) from\n"
    "AUDIO_DIR, one file per verse named SSSVVV.ext (078001.mp3), into the folder\n"
    "'recitation' beside OUT_ARCHIVE, which it replaces as a whole, and writes OUT_ARCHIVE:\n"
    "ARCHIVE with a new Segment.qtx and every other entry unchanged. Each verse plays its\n"
    "whole file. --timings gives the word timings as a JSON list of\n"
    "  {\"surah\": S, \"ayah\": V, \"segments\": [[first_word, end_word, start_ms, end_ms], ...]}\n"
    "(words counted from 0 without pause signs, end_word exclusive); a verse without\n"
    "timings is one segment over all its words.\n"
    "\n"
    "Problems are reported one per line. Errors write nothing and exit 1: a verse without\n"
    "a file, two files for one verse, a file that does not decode, an archive that does not\n"
    "open or has no Quran.qtx, a timings file that is not JSON of the shape above.\n"
    "Warnings still write and exit 0: a file whose name is not a carried verse (not copied),\n"
    "timings for a verse not carried or timed twice (ignored), timings that do not fit the\n"
    "verse's words or its file, or overlap (that verse becomes one segment).\n"
    "\n"
    "Without --password the password is $LUMAQI_ARCHIVE_PASSWORD when set, else the line\n"
    "ArchivePassword=... of Lumaqi.conf beside lumaqi-import. OUT_ARCHIVE keeps the password\n"
    "of ARCHIVE. Exit codes: 0 written, 1 nothing written, 2 bad usage.\n";

TImportSettings ParseCommandLine(const std::vector<std::string>& args) {
  TImportSettings settings;
  std::optional<std::string> password;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--timings" && hasValue) {
      settings.timings = args[++i];
    } else if (arg == "--password" && hasValue) {
      password = args[++i];
    } else if (arg == "--") {
      operands.insert(operands.end(), args.begin() + long(i) + 1, args.end());
      break;
    } else if (arg.starts_with("--")) {
      throw EUsage();
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 3) throw EUsage();
  settings.audioFolder = operands[0];
  settings.archive = operands[1];
  settings.outArchive = operands[2];
  settings.password = ToolArchivePassword(password);
  return settings;
}

int Run(const std::vector<std::string>& args) {
  const TImportSettings settings = ParseCommandLine(args);
  const TImportResult result = TRecitationImport(settings).Run();
  for (const TImportProblem& problem : result.problems) std::cout << problem.Line() << '\n';
  if (!result.written) {
    std::cout << "lumaqi-import: nothing written\n";
    return ExitNotWritten;
  }
  std::cout << "lumaqi-import: wrote " << settings.outArchive.string() << " and " << result.audioFiles
            << " audio files in " << RecitationFolderName << "/; word timings for " << result.timedVerses
            << " verses\n";
  return ExitWritten;
}

}  // namespace
}  // namespace lumaqi

int main(int argc, char** argv) {
  const std::string usage(lumaqi::UsageText);
  const lumaqi::TToolTexts texts{usage, usage.substr(0, usage.find('\n') + 1) + "Try lumaqi-import --help for more.\n",
                                 "lumaqi-import: ", "\nlumaqi-import: nothing written\n"};
  return lumaqi::RunTool(argc, argv, texts, lumaqi::Run);
}
