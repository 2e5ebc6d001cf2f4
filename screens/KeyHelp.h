#pragma once
// The main window's key table as a list for people: one entry per command and
// kind of input, keys before the mouse, in the table's order, with the keys
// that move the focus over the buttons (answered by the window system, not the
// table) after the last key. The help window and `lumaqi --help` show it.
#include <string>
#include <vector>

#include "screens/KeyChord.h"

namespace lumaqi {

struct TKeyHelpEntry {
  std::vector<TKeyChord> Chords;
  std::string Command;
};

// The command of the focus keys' entry.
inline constexpr const char* kFocusCommand = "focus";

std::vector<TKeyHelpEntry> KeyHelpEntries();
// The name of the first key giving a command ("Ctrl+Shift+F12"); "" when no key gives it.
std::string KeyOfCommand(const std::string& command);
// The entries as lines of text: the keys, blanks up to a column, the command.
std::string KeyHelpText();

// "Ctrl+Plus, Ctrl+="; a mouse input's name is given by mouseName.
template <typename MouseName>
std::string ChordsText(const TKeyHelpEntry& entry, MouseName mouseName) {
  std::string text;
  for (const TKeyChord& chord : entry.Chords) {
    if (!text.empty()) text += ", ";
    text += chord.IsMouse() ? ChordName({0, chord.Modifiers, {}}) + mouseName(KeyName(chord.Key)) : ChordName(chord);
  }
  return text;
}

}  // namespace lumaqi
