// Arbitrary bytes as a word timings file, read as lumaqi-import reads one. The
// reader must refuse what it cannot use with a message naming the file, and
// keep only verses the player carries, each with a segment list it can check.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/VerseIndex.h"
#include "import/TimingsFile.h"
#include "platform/base/Types.h"

namespace {

namespace fs = std::filesystem;

const fs::path& InputFile() {
  static const fs::path file =
      fs::temp_directory_path() / ("lumaqi-fuzz-timings-" + std::to_string(::getpid()) + ".json");
  static const bool removedAtExit = std::atexit([] { fs::remove(InputFile()); }) == 0;
  (void)removedAtExit;
  return file;
}

void CheckKept(const lumaqi::TTimingsFile& timings) {
  for (int verse = 0; verse < lumaqi::CarriedVerseCount; ++verse) {
    const auto& kept = timings.Verse(verse);
    if (!kept) continue;
    if (kept->origin != InputFile().string()) std::abort();
    // The reader turns 1-based positions into words; none may have wrapped round.
    for (const lumaqi::TTimingSegment& segment : kept->segments) {
      if (kept->perSurahFile && (segment.firstWord < 0 || segment.endWord != segment.firstWord + 1)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(InputFile(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lumaqi::TTimingsFile timings;
  lumaqi::TImportReport report;
  try {
    timings.Load(InputFile(), report);
  } catch (const lumaqi::Exception& error) {
    if (std::string(error.what()).find(InputFile().string()) == std::string::npos) std::abort();
    return 0;
  }
  CheckKept(timings);
  return 0;
}
