// The main window's key table as data: every input answered by one row at
// most, every name one that lumaqi-shot reads back as the same input, and the
// README's key table and both interface languages kept up with it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "screens/FAppMain.h"
#include "screens/KeyHelp.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

// Reads the file in binary, so any '\r' line endings stay in the text that the language check
// below looks at.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in the first column of the README's table under "| key |", split at " / " and ", ".
std::set<std::string> ReadmeKeyNames() {
  std::istringstream readme(ReadFile(LUMAQI_SOURCE_DIR "/README.md"));
  std::set<std::string> names;
  bool inTable = false;
  // Names are collected from the row after the "| key |" header, separator rows are skipped, and
  // the first line not starting with "| " ends the table.
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("| key |")) {
      inTable = true;
      continue;
    }
    if (!inTable || line.starts_with("|---")) continue;
    if (!line.starts_with("| ")) break;
    // The cell runs from after "| " up to the next " |". For example, "| Ctrl+Q / Esc | quit |"
    // gives "Ctrl+Q / Esc".
    std::string cell = line.substr(2, line.find(" |", 2) - 2);
    // Turning " / " into ", " lets one splitter handle both separators, so "Ctrl+Q / Esc" becomes
    // "Ctrl+Q, Esc".
    for (std::size_t at; (at = cell.find(" / ")) != std::string::npos;) cell.replace(at, 3, ", ");
    // The "<=" takes the piece after the last separator. For "Ctrl+Q, Esc", end 6 inserts "Ctrl+Q"
    // and start becomes 8; end 11 inserts "Esc" and start becomes 13, which ends the loop.
    for (std::size_t start = 0; start <= cell.size();) {
      const std::size_t end = std::min(cell.find(", ", start), cell.size());
      names.insert(cell.substr(start, end - start));
      start = end + 2;
    }
  }
  return names;
}

// Bit 0 is Shift, bit 1 is Ctrl and bit 2 is Alt, so the values 0 to 7 give every mix; for
// example, 5 is Shift with Alt.
Qt::KeyboardModifiers ModifierCombination(int bits) {
  Qt::KeyboardModifiers modifiers;
  if (bits & 1) modifiers |= Qt::ShiftModifier;
  if (bits & 2) modifiers |= Qt::ControlModifier;
  if (bits & 4) modifiers |= Qt::AltModifier;
  return modifiers;
}

// A row added for a key another row already answers would never run.
TEST(KeyTableTest, EveryInputIsAnsweredByOneRowAtMost) {
  for (const TMainKey& row : TFormAppMain::KeyTable()) {
    // For each row's key, every modifier mix is tried against all rows, and a count above one
    // means an input would reach two rows.
    for (int bits = 0; bits < 8; ++bits) {
      const Qt::KeyboardModifiers modifiers = ModifierCombination(bits);
      int matching = 0;
      for (const TMainKey& other : TFormAppMain::KeyTable())
        matching += other.Chord.Matches(row.Chord.Key, modifiers) ? 1 : 0;
      EXPECT_LE(matching, 1) << KeyName(row.Chord.Key) << " with modifiers " << bits;
    }
    // A row must answer its own chord, including when the key comes from the keypad.
    EXPECT_TRUE(row.Chord.Matches(row.Chord.Key, row.Chord.Modifiers)) << row.Command;
    EXPECT_TRUE(row.Chord.Matches(row.Chord.Key, row.Chord.Modifiers | Qt::KeypadModifier)) << row.Command;
  }
}

TEST(KeyTableTest, EveryKeyIsNamedAsALumaqiShotStepGivingTheSameKey) {
  for (const TMainKey& row : TFormAppMain::KeyTable()) {
    const std::string name = ChordName(row.Chord);
    SCOPED_TRACE(name);
    ASSERT_FALSE(KeyName(row.Chord.Key).empty());
    EXPECT_EQ(KeyOfName(KeyName(row.Chord.Key)), row.Chord.Key);
    // Mouse chords have only their name checked, because they are not parsed as lumaqi-shot key
    // steps.
    if (row.Chord.IsMouse()) continue;
    const TShotStep step = ParseShotStep(name);
    EXPECT_EQ(step.Kind, TShotStep::Key);
    // The parsed step only has to be answered by the row's chord; it does not have to equal the
    // chord.
    EXPECT_TRUE(row.Chord.Matches(step.QtKey, step.Modifiers));
  }
}

TEST(KeyTableTest, TheReadmeNamesEveryKeyAndMouseActionAndNoOther) {
  std::set<std::string> table;
  for (const TKeyHelpEntry& entry : KeyHelpEntries())
    for (const TKeyChord& chord : entry.Chords) table.insert(ChordName(chord));
  // The sets are checked in both directions, so a name that exists in only one place fails.
  const std::set<std::string> readme = ReadmeKeyNames();
  for (const std::string& name : table) EXPECT_TRUE(readme.contains(name)) << name << " is missing from the README";
  for (const std::string& name : readme) EXPECT_TRUE(table.contains(name)) << name << " is in the README only";
}

// The help window shows these texts in either language.
TEST(KeyTableTest, EveryCommandAndMouseInputHasAHelpTextInBothLanguages) {
  for (const char* file : {"Language.qtx", "Language-en.qtx"}) {
    // The leading newline lets a "Keys." entry on the file's first line be found by the "\nKeys."
    // search.
    const std::string language = "\n" + ReadFile(std::string(LUMAQI_CONTENT_DIR "/") + file);
    const auto hasText = [&](const std::string& name) {
      const std::size_t at = language.find("\nKeys." + name + "=");
      // Seven is the length of "\nKeys." plus "=". For "Quit", the character at at+11 is the first
      // character of the value, and a '\r' there means the value is empty.
      return at != std::string::npos && language[at + name.size() + 7] != '\r';
    };
    for (const TKeyHelpEntry& entry : KeyHelpEntries()) {
      EXPECT_TRUE(hasText(entry.Command)) << file << ": " << entry.Command;
      for (const TKeyChord& chord : entry.Chords) {
        if (chord.IsMouse()) {
          EXPECT_TRUE(hasText(KeyName(chord.Key))) << file << ": " << KeyName(chord.Key);
        }
      }
    }
  }
}

TEST(KeyTableTest, KeyNamesReadBackAndUnknownNamesAreRefused) {
  struct Case {
    const char* name;
    int key;
  };
  for (const Case& c : {Case{"PageUp", Qt::Key_PageUp}, Case{"F1", Qt::Key_F1}, Case{"F12", Qt::Key_F12},
                        Case{"F24", Qt::Key_F24}, Case{"h", Qt::Key_H}, Case{"H", Qt::Key_H}, Case{"3", Qt::Key_3},
                        Case{"=", Qt::Key_Equal}, Case{"WheelDown", kWheelDown}}) {
    EXPECT_EQ(KeyOfName(c.name), c.key) << c.name;
  }
  // These names are refused: the empty name, F numbers outside 1 to 24 or with a leading zero or
  // extra characters, spaced names, two letters, and a modifier on its own.
  for (const char* name : {"", "F0", "F25", "F01", "F1x", "Page Up", "hh", "Ctrl"}) {
    EXPECT_EQ(KeyOfName(name), std::nullopt) << name;
  }
  // Modifiers are named in Ctrl then Shift order, whatever order the flags are given in.
  EXPECT_EQ(ChordName(Chord(Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier)), "Ctrl+Shift+F12");
  // The Shift given as the third argument does not appear in the name.
  EXPECT_EQ(ChordName(Chord(Qt::Key_Plus, Qt::ControlModifier, Qt::ShiftModifier)), "Ctrl+Plus");
  // Enter is folded into Return.
  EXPECT_EQ(CanonicalKey(Qt::Key_Enter), Qt::Key_Return);
}

}  // namespace
}  // namespace lumaqi
