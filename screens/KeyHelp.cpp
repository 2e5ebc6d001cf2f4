/*
 * Groups the main window's key table into help entries, one per command and kind of input, in the
 * order commands first appear. Keyboard and mouse rows are collected separately, so every mouse
 * entry follows the keyboard ones. The text form pads the chord names out to a fixed column.
 */
#include "screens/KeyHelp.h"

#include <algorithm>

#include "screens/FAppMain.h"

namespace lumaqi {

namespace {

// Searches by command, so a later row for a known command adds its chord to that command's entry.
void AddChord(std::vector<TKeyHelpEntry>& entries, const TMainKey& row) {
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const TKeyHelpEntry& known) { return known.Command == row.Command; });
  if (entry != entries.end()) {
    entry->Chords.push_back(row.Chord);
  } else {
    entries.push_back({{row.Chord}, row.Command});
  }
}

}  // namespace

std::vector<TKeyHelpEntry> KeyHelpEntries() {
  std::vector<TKeyHelpEntry> keys;
  std::vector<TKeyHelpEntry> mouse;
  for (const TMainKey& row : TFormAppMain::KeyTable()) AddChord(row.Chord.IsMouse() ? mouse : keys, row);
  // The focus entry goes after the last keyboard entry and before the mouse entries.
  keys.push_back({{Chord(Qt::Key_Tab), Chord(Qt::Key_Tab, Qt::ShiftModifier)}, kFocusCommand});
  keys.insert(keys.end(), mouse.begin(), mouse.end());
  return keys;
}

std::string KeyOfCommand(const std::string& command) {
  for (const TMainKey& row : TFormAppMain::KeyTable())
    if (row.Command == command && !row.Chord.IsMouse()) return ChordName(row.Chord);
  return "";
}

std::string KeyHelpText() {
  constexpr std::size_t kColumn = 40;
  std::string text;
  for (const TKeyHelpEntry& entry : KeyHelpEntries()) {
    // The identity mouseName leaves mouse inputs named as KeyName gives them.
    std::string line = "  " + ChordsText(entry, [](const std::string& name) { return name; });
    // A line already at or past 40 characters gets one blank, so the command stays apart.
    line.append(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
    text += line + entry.Command + '\n';
  }
  return text;
}

}  // namespace lumaqi
