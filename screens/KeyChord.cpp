/*
 * Converts between key chords and their text names, and matches input against a chord. KeyName
 * looks a key up first in a fixed table of special keys and mouse inputs, then among F1 to F24,
 * then among ASCII letters and digits. KeyOfName reverses it over the same three sources, so any
 * name KeyName gives parses back to its key. Matches compares the canonical key, and of the
 * modifiers only Shift, Ctrl and Alt, minus the chord's ignored ones.
 */
#include "screens/KeyChord.h"

#include <array>
#include <cctype>
#include <utility>

namespace lumaqi {

namespace {

constexpr std::array<std::pair<int, const char*>, 26> KeyNames = {{
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Escape, "Esc"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Plus, "Plus"},
    {Qt::Key_Minus, "Minus"},
    {Qt::Key_Equal, "="},
    {Qt::Key_Comma, ","},
    {Qt::Key_Period, "."},
    {Qt::Key_Slash, "/"},
    {Qt::Key_Question, "?"},
    {kWheelUp, "WheelUp"},
    {kWheelDown, "WheelDown"},
    {kClickLineUp, "ClickLineUp"},
    {kClickLineDown, "ClickLineDown"},
}};

// The order of this table is the order of the prefixes in ChordName: Ctrl, Shift, Alt.
constexpr std::array<std::pair<Qt::KeyboardModifier, const char*>, 3> ModifierNames = {{
    {Qt::ControlModifier, "Ctrl+"},
    {Qt::ShiftModifier, "Shift+"},
    {Qt::AltModifier, "Alt+"},
}};

constexpr int kFunctionKeys = 24;

bool IsLetterOrDigit(int key) { return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z); }

}  // namespace

bool TKeyChord::Matches(int key, Qt::KeyboardModifiers modifiers) const {
  // Ignored modifiers are masked out on both sides, so a Ctrl+Plus chord that ignores Shift
  // matches both Ctrl+Plus and Ctrl+Shift+Plus.
  const Qt::KeyboardModifiers compared = kChordModifiers & ~Ignored;
  // Only the incoming key is canonicalized; the chord's own Key is compared as stored.
  return CanonicalKey(key) == Key && (modifiers & compared) == (Modifiers & compared);
}

int CanonicalKey(int qtKey) { return qtKey == Qt::Key_Enter ? int{Qt::Key_Return} : qtKey; }

std::string KeyName(int key) {
  for (const auto& [code, name] : KeyNames)
    if (code == key) return name;
  if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys) return "F" + std::to_string(key - Qt::Key_F1 + 1);
  if (IsLetterOrDigit(key)) return std::string(1, static_cast<char>(key));  // Qt's codes of both are ASCII
  return "";
}

std::string ChordName(const TKeyChord& chord) {
  std::string name;
  for (const auto& [modifier, prefix] : ModifierNames)
    if (chord.Modifiers & modifier) name += prefix;
  return name + KeyName(chord.Key);
}

std::optional<int> KeyOfName(std::string_view name) {
  for (const auto& [code, keyName] : KeyNames)
    if (name == keyName) return code;
  if (name.size() == 1) {
    const int key = std::toupper(static_cast<unsigned char>(name[0]));
    if (IsLetterOrDigit(key)) return key;
  }
  // A leading zero ("F0", "F05") is refused.
  if (name.size() >= 2 && name[0] == 'F' && name[1] != '0') {
    int number = 0;
    for (const char digit : name.substr(1)) {
      // Checking the bound before each digit stops a long string early: for "F250", number is 25
      // before the "0", which returns nullopt.
      if (!std::isdigit(static_cast<unsigned char>(digit)) || number > kFunctionKeys) return std::nullopt;
      number = number * 10 + (digit - '0');
    }
    // A number past the range, such as "F25", falls through to nullopt.
    if (number >= 1 && number <= kFunctionKeys) return Qt::Key_F1 + number - 1;
  }
  return std::nullopt;
}

}  // namespace lumaqi
