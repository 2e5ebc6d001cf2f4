/*
 * Ties a TProgress to Progress.txt in a folder. Load reads and parses the file; each change method
 * updates the progress in memory and then Save writes the whole text with WriteFileAtomically. An
 * empty folder_ turns saving off, and Load clears folder_ itself when the file exists but can
 * neither be read nor moved aside, so later saves never overwrite it. The clock gives both today's
 * day number and the time stamp of a moved-aside file.
 */
#include "core/ProgressStore.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/base/Folders.h"
#include "platform/base/UserSettings.h"

namespace lumaqi {

TProgressStore::TProgressStore(std::string folder, TClock clock)
    : folder_(folder.empty() ? folder : IncludeTrailingPathDelimiter(folder)), clock_(std::move(clock)) {}

std::string TProgressStore::FileName() const { return folder_.empty() ? "" : folder_ + "Progress.txt"; }

// A write cut short by a kill leaves its new file, Progress.txt.XXXXXX, unrenamed.
void TProgressStore::RemoveUnfinishedWrites() const {
  std::error_code failed;
  // Any error ends the scan quietly; only names of exactly the length of "Progress.txt." plus six
  // characters are removed.
  for (std::filesystem::directory_iterator entry(folder_, failed), end; !failed && entry != end;
       entry.increment(failed)) {
    const std::string name = entry->path().filename().string();
    if (name.size() == std::string_view("Progress.txt.XXXXXX").size() && name.starts_with("Progress.txt.")) {
      std::error_code ignored;
      std::filesystem::remove(entry->path(), ignored);
    }
  }
}

std::string TProgressStore::Load() {
  // Progress is reset first, so every failure path below leaves empty progress.
  progress_ = TProgress();
  if (folder_.empty()) return "";
  RemoveUnfinishedWrites();
  std::error_code missing;
  // An error while checking is treated as no file, and the run starts with empty progress.
  if (!std::filesystem::exists(FileName(), missing)) return "";
  const std::string fileName = FileName();
  // A file that stays where it is must not be written over by the next change.
  const auto keepInMemory = [this, &fileName](const std::string& why) {
    folder_.clear();
    return "The progress file " + fileName + " cannot be read (" + why +
           "); it is left as it is and progress is not kept in this run.";
  };
  std::ifstream file(fileName, std::ios::binary);
  // The text is read before the open check; a stream that failed to open gives empty text, and the
  // next line catches it.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) return keepInMemory(FileReadProblem(fileName));
  try {
    progress_ = TProgress::FromText(text);
    return "";
  } catch (const EProgressFormat& error) {
    const std::string aside = AsideName();
    std::error_code failed;
    std::filesystem::rename(fileName, aside, failed);
    // When the damaged file cannot be moved aside, saving is turned off so the next change does
    // not overwrite it.
    if (failed) return keepInMemory(std::string(error.what()) + "; moving it aside failed: " + failed.message());
    return "The progress file " + fileName + " cannot be read (" + error.what() + "); it was kept as " + aside +
           " and progress starts anew.";
  }
}

std::string TProgressStore::AsideName() const {
  // The local date and time of the clock name the file, as in
  // Progress.txt.damaged-2024-01-31-235959, with -2, -3 and so on added while that name is taken.
  const std::time_t now = clock_();
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::string base = FileName() + ".damaged-" + stamp;
  std::string name = base;
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(name, ignored); ++n) name = base + "-" + std::to_string(n);
  return name;
}

void TProgressStore::Save() const {
  if (folder_.empty()) return;
  WriteFileAtomically(FileName(), progress_.ToText());
}

bool TProgressStore::ToggleMemorized(int first, int last) {
  // The change is made before Save, so if Save throws, it stays in memory.
  const bool marked = progress_.ToggleMemorized(first, last);
  Save();
  return marked;
}

void TProgressStore::Answer(const TVerseRange& range, const std::string& mode, TAnswer answer) {
  progress_.Answer(range, mode, answer, Today());
  Save();
}

void TProgressStore::AddListening(int seconds) {
  // A non-positive amount returns before Save, so it causes no write.
  if (seconds <= 0) return;
  progress_.AddListening(seconds, Today());
  Save();
}

}  // namespace lumaqi
