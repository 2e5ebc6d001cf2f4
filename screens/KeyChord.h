#pragma once
// A key or mouse input with the modifiers it needs, as the main window's key
// table names it ("Ctrl+Shift+F12", "PageUp", "WheelDown"). The names are the
// ones the help window, `lumaqi --help`, the README and lumaqi-shot's steps use.
#include <Qt>
#include <optional>
#include <string>
#include <string_view>

namespace lumaqi {

// Mouse inputs of the table, numbered past every Qt key code.
enum TMouseInput : int {
  kWheelUp = 0x02000001,
  kWheelDown,
  kClickLineUp,    // a press on the line button pointing up
  kClickLineDown,  // a press on the line button pointing down
};

constexpr bool IsMouseInput(int key) { return key >= kWheelUp; }

// Shift, Ctrl and Alt are compared; any other modifier (the keypad's) is not.
inline constexpr Qt::KeyboardModifiers kChordModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

struct TKeyChord {
  int Key = 0;  // a Qt key code, or a TMouseInput
  Qt::KeyboardModifiers Modifiers;
  // Modifiers that may be held or not: Shift for the zoom keys, since Plus is
  // typed with Shift on many keyboards.
  Qt::KeyboardModifiers Ignored;

  bool Matches(int key, Qt::KeyboardModifiers modifiers) const;
  bool IsMouse() const { return IsMouseInput(Key); }
};

// A chord needing exactly these modifiers.
constexpr TKeyChord Chord(int key, Qt::KeyboardModifiers modifiers = {}, Qt::KeyboardModifiers ignored = {}) {
  return {key, modifiers, ignored};
}

// The keypad's Enter is Enter.
int CanonicalKey(int qtKey);

// "Ctrl+Shift+F12": the needed modifiers in the order Ctrl, Shift, Alt, then the key's name.
std::string ChordName(const TKeyChord& chord);
// The name of a key or mouse input alone ("PageUp", "C", "WheelUp"); "" for one without a name.
std::string KeyName(int key);
// The key of a name as KeyName gives it, or a single letter or digit in either case.
std::optional<int> KeyOfName(std::string_view name);

}  // namespace lumaqi
