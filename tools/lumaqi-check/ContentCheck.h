#pragma once
// Checks a program folder's content the way the player will read it: the archive's
// entries, list lengths, skin values, pictures and the segment table with its audio.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "core/TajweedText.h"
#include "platform/base/StringList.h"
#include "platform/base/Types.h"

namespace lumaqi {

class TContentCheck {
 public:
  // `folder` holds Lumaqi.uxiv and the audio files; `password` opens the archive.
  TContentCheck(std::filesystem::path folder, std::string password);

  // One line per problem, in the order found; empty when the content is sound.
  std::vector<std::string> Run();
  // The same for a recitation installed for the user: its description, and its
  // segment table against its own audio and the words of the folder's archive.
  std::vector<std::string> RunRecitation(const std::filesystem::path& recitationFolder);
  // A one-line account of what was checked, for a run without problems.
  std::string Summary() const;
  // One line per tagged span of the rules of recitation, of every verse, of surah S
  // ("S") or of one verse ("S:V"): "S:V<TAB>word<TAB>start<TAB>end<TAB>rule", words
  // counted from 1, code points from 0. Throws lumaqi::Exception on a selection the
  // archive does not carry or an archive without a sound Tajweed.qtx.
  std::vector<std::string> TajweedSpans(const std::string& selection);

 private:
  struct TAudioFile {
    bool readable = false;
    std::int64_t lengthMs = 0;
  };

  void Problem(std::string text) { problems_.push_back(std::move(text)); }
  bool OpenArchive();
  void ReadQuran();
  bool ReadEntry(const std::string& name, std::vector<std::uint8_t>& data);
  bool ReadList(const std::string& name, TStringList& list);
  void CheckLineCount(const std::string& name, int count);

  void CheckSettings();
  void CheckTextEntries();
  void CheckUnicodeWords(const TWideStringList& unicode);
  void CheckTajweed(const TWideStringList& unicode);
  void CheckTajweedWord(const std::string& where, const TTajweedWord& word, const std::u16string& unicode,
                        const std::u16string& drawn);
  void CheckLanguage();
  void CheckSkin();
  // The value of a skin number, or `fallback` when it is absent or malformed (reported by CheckSkin).
  int SkinNumber(const std::string& key, int fallback) const;
  enum TSizeRule { srExact, srAtLeast, srAtMost };
  void CheckPictures();
  void CheckPicture(const std::string& name, TSizeRule rule, TSize size);
  void CheckSegments();
  void CheckSegmentTable(const TStringList& segments);
  void CheckSegmentLine(int verse, const std::string& line);
  const TAudioFile& Audio(const std::string& name, int verse);
  int CountedWords(int verse) const;

  std::filesystem::path folder_;
  std::filesystem::path audioFolder_;  // what the segment table's file names are relative to
  std::string password_;
  TUxiv archive_;
  TWideStringList quran_;
  TStringList skin_;
  std::map<std::string, TAudioFile> audio_;
  std::vector<std::string> problems_;
};

}  // namespace lumaqi
