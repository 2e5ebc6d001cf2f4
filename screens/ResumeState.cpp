/*
 * Saves and restores where the user stopped as name=value text. Load parses the file with
 * ValuesOf, then PlaceOf(text) checks each value through TextOf and NumberOf. Any Exception on the
 * way is written to err, and no place is kept. Remember reads the live windows with
 * PlaceOf(windows) and writes them through TextOf(place) as one atomic write. ShowWindows applies
 * a kept place to CurrentSurah, CurrentVerse and the main window before the first show.
 */
#include "screens/ResumeState.h"

#include <QPoint>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/Folders.h"
#include "platform/base/ShownText.h"
#include "platform/base/SmallFile.h"
#include "platform/base/Types.h"
#include "platform/base/UserSettings.h"
#include "screens/WindowPlacement.h"

namespace lumaqi {

namespace {

// Far beyond any desktop, yet nowhere near overflowing a window's geometry.
constexpr int kFarthestPosition = 1000000;

using TValues = std::map<std::string, std::string>;

// Every name=value line; a later line of a name wins. Blank lines are allowed.
TValues ValuesOf(const std::string& text) {
  TValues values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A trailing CR is dropped, so CRLF files parse the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw Exception("the line \"" + ShownText(line) + "\" is not name=value");
    // The name ends at the first '=' and the value keeps any later ones: "x=a=b" gives x = "a=b".
    values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

const std::string& TextOf(const TValues& values, const std::string& name) {
  const auto found = values.find(name);
  if (found == values.end()) throw Exception("it has no " + name + "= line");
  return found->second;
}

int NumberOf(const TValues& values, const std::string& name, int lowest, int highest) {
  const std::string& text = TextOf(values, name);
  int number = 0;
  // from_chars takes no spaces or '+'. "12a" fails because end stops short of the text's end, and
  // the range check follows.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < lowest || number > highest) {
    throw Exception(name + "=" + ShownText(text) + " is not a number from " + std::to_string(lowest) + " to " +
                    std::to_string(highest));
  }
  return number;
}

TResumePlace PlaceOf(const std::string& text) {
  const TValues values = ValuesOf(text);
  TResumePlace place;
  place.Surah = NumberOf(values, "surah", 1, SurahCount);
  // Surah is already in 1..SurahCount here, so indexing SurahVerseCount below is in range.
  if (!IsCarriedSurah(place.Surah)) throw Exception("surah " + std::to_string(place.Surah) + " is not in the content");
  // The verse's upper bound depends on the surah, so the surah has to be read first.
  place.Verse = NumberOf(values, "verse", 1, SurahVerseCount[place.Surah - 1]);
  const std::string& page = TextOf(values, "page");
  if (page != "quran" && page != "translation") {
    throw Exception("page=" + ShownText(page) + " is neither quran nor translation");
  }
  place.Translation = page == "translation";
  // Only 0 or 1 is accepted, matching what TextOf writes.
  place.Continuous = NumberOf(values, "continuous", 0, 1) == 1;
  place.Left = NumberOf(values, "x", -kFarthestPosition, kFarthestPosition);
  place.Top = NumberOf(values, "y", -kFarthestPosition, kFarthestPosition);
  return place;
}

TResumePlace PlaceOf(TAppWindows& windows) {
  TFormAppMain& main = windows.FormAppMain();
  TResumePlace place;
  // CurrentVerse counts across all surahs and is split here into the surah and the verse within
  // it.
  place.Surah = SurahOfVerse(CurrentVerse);
  place.Verse = VerseInSurah(CurrentVerse);
  place.Translation = main.CompareShowing();
  place.Continuous = main.Recitation().ContinuousPlay();
  place.Left = main.pos().x();
  place.Top = main.pos().y();
  return place;
}

std::string TextOf(const TResumePlace& place) {
  std::ostringstream text;
  text << "surah=" << place.Surah << "\nverse=" << place.Verse
       << "\npage=" << (place.Translation ? "translation" : "quran") << "\ncontinuous=" << int{place.Continuous}
       << "\nx=" << place.Left << "\ny=" << place.Top << '\n';
  return text.str();
}

}  // namespace

std::string TResumeState::DefaultFileName() { return GetUserStateFolder() + "State.conf"; }

TResumeState TResumeState::Load(const std::string& fileName, std::ostream& err) {
  TResumeState state;
  std::error_code absent;
  // A file that is simply absent returns silently. When exists() itself fails, reading goes ahead
  // and reports the fault.
  if (!std::filesystem::exists(fileName, absent) && !absent) return state;
  try {
    state.place_ = PlaceOf(ReadSmallFile(fileName, kSmallFileLimit));
  } catch (const Exception& error) {
    // place_ is assigned only after PlaceOf returns, so a throw leaves it empty.
    err << "The saved place in " << ShownLine(fileName) << " is ignored: " << error.what() << '.' << std::endl;
  }
  return state;
}

void TResumeState::Remember(TAppWindows& windows, const std::string& fileName, std::ostream& err) {
  try {
    // Only Exception is caught and turned into the line on err.
    WriteFileAtomically(fileName, TextOf(PlaceOf(windows)));
  } catch (const Exception& error) {
    err << "The place to resume from is not saved: " << error.what() << std::endl;
  }
}

// The verse is set before the first show, which puts the Arabic page on the
// board at the current verse; the translation page can only follow it.
void TResumeState::ShowWindows(TAppWindows& windows) const {
  TFormAppMain& main = windows.FormAppMain();
  if (!place_) {
    main.show();
    return;
  }
  CurrentSurah = place_->Surah;
  // Converts back to the index across surahs: surah 2, verse 5 gives SurahFirstVerse[1] + 4.
  CurrentVerse = SurahFirstVerse[place_->Surah - 1] + place_->Verse - 1;
  main.SetContinuousPlay(place_->Continuous);
  // The position is set before show, so the window appears in its place.
  MoveOntoNearestScreen(main, QPoint(place_->Left, place_->Top));
  main.show();
  // The translation page is switched to only after the main window has been shown.
  if (place_->Translation) main.ShowTranslationPage();
}

}  // namespace lumaqi
