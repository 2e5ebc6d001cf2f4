// lumaqi-import: turns a published recitation into the player's data.
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/Folders.h"
#include "platform/base/ShownText.h"
#include "tools/common/ToolMain.h"
#include "tools/lumaqi-import/DownloadCommands.h"
#include "import/InstalledRecitationsTool.h"
#include "import/RecitationImport.h"

namespace lumaqi {
namespace {

constexpr int ExitWritten = 0;
// Matches the usage text: exit 1 when nothing is written.
constexpr int ExitNotWritten = ExitError;

// main reuses the text up to the first newline as the short usage.
const char* const UsageText =
    "usage: lumaqi-import --name NAME [--timings PATH]... [--verbose] AUDIO_DIR\n"
    "       lumaqi-import --list\n"
    "       lumaqi-import --remove NAME\n"
    "       lumaqi-import --available\n"
    "       lumaqi-import --download ID [--name NAME]\n"
    "       lumaqi-import [--timings PATH]... [--password PW] [--verbose] AUDIO_DIR ARCHIVE OUT_ARCHIVE\n"
    "\n"
    "Takes the recitation of the 571 verses the player carries (1:1..1:7, surahs 78..114)\n"
    "from AUDIO_DIR: one file per verse named SSSVVV.ext (078001.mp3), or one file per surah\n"
    "named S.ext or SSS.ext (78.mp3, 078.mp3); WAV, MP3, Ogg or FLAC.\n"
    "\n"
    "--name installs it for you under the name NAME, beside the recitation the player\n"
    "comes with, in $XDG_DATA_HOME/Velmoran/Lumaqi/recitations/; the same name again\n"
    "replaces it. --list shows the installed recitations, --remove NAME removes one.\n"
    "A set for --name may lack whole surahs: what there is is installed, the summary\n"
    "names the missing surahs, and the player recites those with its own recitation.\n"
    "\n"
    "--available lists the reciters quran.com offers: id, name, style, and whether\n"
    "word timings are published where the list says so (the list is kept a day).\n"
    "--download ID fetches that reciter's surahs with their word timings and installs\n"
    "them as with --name, by default under the reciter's name and style. An\n"
    "interrupted download is kept in $XDG_CACHE_HOME/Velmoran/Lumaqi/downloads/ and\n"
    "the same command goes on from there; nothing is installed until every file is\n"
    "in; a surah the server lacks (HTTP 404) is left out and named.\n"
    "$LUMAQI_QURAN_API replaces the address https://api.quran.com/api/v4.\n"
    "\n"
    "The maintainers' form copies the audio into the folder 'recitation' beside\n"
    "OUT_ARCHIVE, which it replaces as a whole, and writes OUT_ARCHIVE: ARCHIVE with a\n"
    "new Segment.qtx and every other entry unchanged.\n"
    "\n"
    "--timings PATH (a JSON file or a folder of them, as often as needed) gives the word\n"
    "timings, either per verse file:\n"
    "  [{\"surah\": S, \"ayah\": V, \"segments\": [[first_word, end_word, start_ms, end_ms], ...]}]\n"
    "(words counted from 0 without pause signs, end_word exclusive), or per surah file:\n"
    "  {\"audio_file\": {\"chapter_id\": S, \"timestamps\": [{\"verse_key\": \"S:V\",\n"
    "   \"timestamp_from\": ms, \"timestamp_to\": ms, \"segments\": [[word, start_ms, end_ms], ...]}]}}\n"
    "a list of such objects, or {\"audio_files\": [...]} with or without the \"audio_file\"\n"
    "wrapper (words counted from 1). Files per surah need these to place each verse.\n"
    "A verse without usable timings is one segment over all its words. A verse end up to\n"
    "50 ms past the end of its file (a surah's last verse: any end past it) is moved onto\n"
    "it; a first word up to 300 ms before its\n"
    "verse (not into the verse before) starts with the verse. Chapter times are rounded to\n"
    "the ms; a segment shorter than three numbers ([[0]]) means the verse has no segments.\n"
    "\n"
    "Errors are reported one per line and write nothing (exit 1). The import ends with a\n"
    "summary of the files used and ignored and the verses timed; --verbose lists every\n"
    "file ignored and every verse given one segment, with the reason.\n"
    "\n"
    "The verses' words come from the archive: ARCHIVE, or with --name the program's\n"
    "Lumaqi.uxiv beside lumaqi-import. Without --password its password is\n"
    "$LUMAQI_ARCHIVE_PASSWORD when set, else the line ArchivePassword=... of Lumaqi.conf\n"
    "beside lumaqi-import. Exit codes: 0 written, 1 nothing written, 2 bad usage.\n";

// password is the resolved archive password for --download; the import keeps its own in settings.
struct TCommandLine {
  TImportSettings settings;
  bool verbose = false;
  bool list = false;
  bool available = false;
  std::optional<std::string> remove;
  std::optional<int> download;
  std::optional<std::string> name;
  std::string password;
};

// A reciter's id: a positive whole number.
int ReciterId(const std::string& text) {
  // Nine digits at most keep stoi within int, since 999,999,999 is below 2^31 - 1. Leading zeros
  // are accepted ("007" is 7), and "0" is rejected below.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) throw EUsage();
  const int id = std::stoi(text);
  if (id <= 0) throw EUsage();
  return id;
}

// An option that takes a value consumes the next argument only when one exists. So "--name" as the
// last argument falls through to the "--" check and is a usage error. Repeated options overwrite
// each other, except --timings, which accumulates.
TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine command;
  TImportSettings& settings = command.settings;
  std::optional<std::string> password;
  std::optional<std::string> name;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--timings" && hasValue) {
      settings.timings.push_back(args[++i]);
    } else if (arg == "--password" && hasValue) {
      password = args[++i];
    } else if (arg == "--name" && hasValue) {
      name = args[++i];
    } else if (arg == "--remove" && hasValue) {
      command.remove = args[++i];
    } else if (arg == "--download" && hasValue) {
      command.download = ReciterId(args[++i]);
    } else if (arg == "--list") {
      command.list = true;
    } else if (arg == "--available") {
      command.available = true;
    } else if (arg == "--verbose") {
      command.verbose = true;
    } else if (arg == "--") {
      // Everything after "--" is an operand, even text that starts with "--".
      operands.insert(operands.end(), args.begin() + long(i) + 1, args.end());
      break;
    } else if (arg.starts_with("--")) {
      throw EUsage();
    } else {
      operands.push_back(arg);
    }
  }
  if (command.list || command.remove || command.available) {
    // --list and --available must stand alone and --remove takes only its name, so combining any
    // of them with other arguments is a usage error.
    if (args.size() != (command.remove ? 2u : 1u)) throw EUsage();
    return command;
  }
  if (command.download) {
    // --download takes only --name, which may not be empty, and --password; operands, timings and
    // --verbose are rejected.
    if (!operands.empty() || !settings.timings.empty() || command.verbose || (name && name->empty())) throw EUsage();
    command.name = name;
    command.password = ToolArchivePassword(password);
    return command;
  }
  // The --name form takes only AUDIO_DIR; the maintainers' form takes AUDIO_DIR, ARCHIVE and
  // OUT_ARCHIVE.
  if (operands.size() != (name ? 1u : 3u)) throw EUsage();
  settings.audioFolder = operands[0];
  if (name) {
    if (name->empty()) throw EUsage();
    settings.recitationName = *name;
    settings.userDataFolder = GetUserDataFolder();
    // With --name the words come from the program's own archive, and outArchive stays empty.
    settings.archive = GetAppFolder() + "Lumaqi.uxiv";
  } else {
    settings.archive = operands[1];
    settings.outArchive = operands[2];
  }
  settings.password = ToolArchivePassword(password);
  return command;
}

int Import(const TCommandLine& command) {
  const TImportResult result = TRecitationImport(command.settings).Run();
  // Errors are printed before the summary, and the summary lists every ignored file only with
  // --verbose.
  for (const std::string& error : result.report.errors) std::cout << "error: " << ShownLine(error) << '\n';
  for (const std::string& line : result.report.SummaryLines(command.verbose)) std::cout << ShownLine(line) << '\n';
  if (!result.written) {
    std::cout << "lumaqi-import: nothing written\n";
    return ExitNotWritten;
  }
  // No recitation name means the maintainers' form, which wrote an archive and its folder beside
  // it.
  if (command.settings.recitationName.empty())
    std::cout << "lumaqi-import: wrote " << ShownLine(result.writtenTo.string()) << " and its "
              << ProgramRecitationFolder << "/ folder\n";
  else
    std::cout << "lumaqi-import: installed \"" << ShownText(command.settings.recitationName) << "\" in "
              << ShownLine(result.writtenTo.string()) << "/\n";
  return ExitWritten;
}

int Run(const std::vector<std::string>& args) {
  // The commands are tried in a fixed order; ParseCommandLine has already ensured that list,
  // remove and available each come alone.
  const TCommandLine command = ParseCommandLine(args);
  if (command.list) {
    for (const std::string& line : InstalledRecitationLines(GetUserDataFolder())) std::cout << ShownLine(line) << '\n';
    return 0;
  }
  if (command.remove) {
    const std::string folder = RemoveInstalledRecitation(GetUserDataFolder(), *command.remove);
    std::cout << "lumaqi-import: removed " << ShownLine(folder) << '\n';
    return 0;
  }
  if (command.available) return ListAvailableReciters();
  if (command.download) return DownloadReciter(*command.download, command.name, command.password);
  return Import(command);
}

}  // namespace
}  // namespace lumaqi

int main(int argc, char** argv) {
  const std::string usage(lumaqi::UsageText);
  // The short text is the usage's first line followed by a pointer to --help; RunTool receives
  // both texts together with the message prefix and the final message.
  const lumaqi::TToolTexts texts{usage, usage.substr(0, usage.find('\n') + 1) + "Try lumaqi-import --help for more.\n",
                                 "lumaqi-import: ", "\nlumaqi-import: nothing written\n"};
  return lumaqi::RunTool(argc, argv, texts, lumaqi::Run);
}
