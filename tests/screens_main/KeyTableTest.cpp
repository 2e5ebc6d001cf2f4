// The main window's key table as data: every input answered by one row at
// most, and every name one that lumaqi-shot reads back as the same input.
#include <gtest/gtest.h>

#include <string>

#include "screens/FAppMain.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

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
    for (int bits = 0; bits < 8; ++bits) {
      const Qt::KeyboardModifiers modifiers = ModifierCombination(bits);
      int matching = 0;
      for (const TMainKey& other : TFormAppMain::KeyTable())
        matching += other.Chord.Matches(row.Chord.Key, modifiers) ? 1 : 0;
      EXPECT_LE(matching, 1) << KeyName(row.Chord.Key) << " with modifiers " << bits;
    }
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
    if (row.Chord.IsMouse()) continue;
    const TShotStep step = ParseShotStep(name);
    EXPECT_EQ(step.Kind, TShotStep::Key);
    EXPECT_TRUE(row.Chord.Matches(step.QtKey, step.Modifiers));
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
  for (const char* name : {"", "F0", "F25", "F01", "F1x", "Page Up", "hh", "Ctrl"}) {
    EXPECT_EQ(KeyOfName(name), std::nullopt) << name;
  }
  EXPECT_EQ(ChordName(Chord(Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier)), "Ctrl+Shift+F12");
  EXPECT_EQ(ChordName(Chord(Qt::Key_Plus, Qt::ControlModifier, Qt::ShiftModifier)), "Ctrl+Plus");
  EXPECT_EQ(CanonicalKey(Qt::Key_Enter), Qt::Key_Return);
}

}  // namespace
}  // namespace lumaqi
