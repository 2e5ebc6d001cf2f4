// lumaqi-recitation: synthesizes the demo recitation and its segment table.
//   lumaqi-recitation WORDS.tsv PROGRAM_FOLDER SEGMENT_QTX [EXTENSION]
// Writes PROGRAM_FOLDER/audio/<surah>.<EXTENSION> (mp3 by default) and the segment table,
// one line per verse, 8-bit with CR LF line ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/recitation/RecitationPlan.h"
#include "data/recitation/ToneTrack.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

void Generate(const std::string& wordsPath, const std::filesystem::path& programFolder, const std::string& segmentPath,
              const std::string& extension) {
  std::ifstream words(wordsPath);
  if (!words) throw Exception("Cannot read the word counts " + wordsPath);
  const auto files = TRecitationPlan::Plan(TRecitationPlan::ReadWordCounts(words), extension);

  std::filesystem::create_directories(programFolder / "audio");
  std::ofstream segments(segmentPath, std::ios::binary);
  if (!segments) throw Exception("Cannot write the segment table " + segmentPath);
  for (const TPlannedFile& file : files) {
    TToneTrack::Write(file, (programFolder / file.name).string());
    for (const TPlannedVerse& verse : file.verses) segments << TRecitationPlan::SegmentLine(file, verse) << "\r\n";
  }
  if (!segments.flush()) throw Exception("Cannot write the segment table " + segmentPath);
}

}  // namespace

}  // namespace lumaqi

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: lumaqi-recitation WORDS.tsv PROGRAM_FOLDER SEGMENT_QTX [mp3|ogg|flac|wav]\n");
    return 2;
  }
  try {
    lumaqi::Generate(argv[1], argv[2], argv[3], argc == 5 ? argv[4] : "mp3");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumaqi-recitation: %s\n", error.what());
    return 1;
  }
  return 0;
}
