#include "tools/lumaqi-shot/ShotDriver.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>
#include <utility>

#include "core/UGlobal.h"
#include "platform/base/Types.h"
#include "screens/FAbout.h"
#include "screens/FProgrammer.h"
#include "screens/FQuran.h"
#include "screens/FSurah.h"
#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

constexpr std::array<std::pair<const char*, int>, 15> KeyNames = {{
    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
    {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},
    {"PageUp", Qt::Key_PageUp},
    {"PageDown", Qt::Key_PageDown},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
    {"Insert", Qt::Key_Insert},
    {"Space", Qt::Key_Space},
    {"Enter", Qt::Key_Return},
    {"Esc", Qt::Key_Escape},
    {"F1", Qt::Key_F1},
    {"F5", Qt::Key_F5},
    {"F12", Qt::Key_F12},
}};

constexpr std::array<std::pair<const char*, Qt::KeyboardModifier>, 3> ModifierNames = {{
    {"Shift+", Qt::ShiftModifier},
    {"Ctrl+", Qt::ControlModifier},
    {"Alt+", Qt::AltModifier},
}};

[[noreturn]] void NotUnderstood(const std::string& text) {
  throw Exception("lumaqi-shot: step '" + text + "' is not understood");
}

int ParseNumber(std::string_view digits, const std::string& step) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) NotUnderstood(step);
  return value;
}

// A key name, or a single letter or digit.
int ParseKeyName(std::string_view name, const std::string& step) {
  for (const auto& [keyName, key] : KeyNames)
    if (name == keyName) return key;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));  // Qt's codes of letters and digits are ASCII
  NotUnderstood(step);
}

void ParsePoint(std::string_view text, TShotStep& step) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) NotUnderstood(step.Text);
  step.X = ParseNumber(text.substr(0, comma), step.Text);
  step.Y = ParseNumber(text.substr(comma + 1), step.Text);
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

const char* ModalName(const QWidget* modal) {
  if (modal == nullptr) return "none";
  if (dynamic_cast<const TFormSurah*>(modal) != nullptr) return "surah";
  if (dynamic_cast<const TFormAbout*>(modal) != nullptr) return "about";
  if (dynamic_cast<const TFormProgrammer*>(modal) != nullptr) return "credits";
  return "other";
}

}  // namespace

bool SaveShotPicture(const QImage& picture, const std::string& file) {
  constexpr int LightCompression = 90;  // Qt's PNG quality: 100 stores, 0 compresses hardest
  return picture.save(QString::fromStdString(file), "PNG", LightCompression);
}

TShotStep ParseShotStep(const std::string& text) {
  TShotStep step;
  step.Text = text;
  std::string_view rest = text;
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, modifier] : ModifierNames) {
      if (!rest.starts_with(prefix)) continue;
      step.Modifiers |= modifier;
      rest.remove_prefix(std::string_view(prefix).size());
      found = true;
    }
  }
  if (rest.starts_with("wait:")) {
    step.Kind = TShotStep::Wait;
    step.Y = ParseNumber(rest.substr(5), text);
  } else if (rest.starts_with("click:")) {
    step.Kind = TShotStep::Click;
    ParsePoint(rest.substr(6), step);
  } else if (rest.starts_with("rclick:")) {
    step.Kind = TShotStep::RightClick;
    ParsePoint(rest.substr(7), step);
  } else if (rest.starts_with("wheel:")) {
    step.Kind = TShotStep::Wheel;
    step.Y = ParseNumber(rest.substr(6), text);
  } else if (rest.starts_with("shot:")) {
    step.Kind = TShotStep::Shot;
    step.File = std::string(rest.substr(5));
    if (step.File.empty()) NotUnderstood(text);
  } else {
    step.QtKey = ParseKeyName(rest, text);
  }
  return step;
}

std::vector<TShotStep> ParseShotSteps(const std::vector<std::string>& texts) {
  std::vector<TShotStep> steps;
  for (const std::string& text : texts) steps.push_back(ParseShotStep(text));
  return steps;
}

std::map<std::string, std::string> StateFields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

TShotDriver::TShotDriver(TFormAppMain& mainWindow, std::ostream& out) : mainWindow_(mainWindow), out_(out) {}

QWidget& TShotDriver::FocusWindow() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return *modal;
  return mainWindow_;
}

std::string TShotDriver::StateLine(const std::string& step) const {
  const TFormQuran* quran = mainWindow_.FormQuran();
  const TUnizeTextViewer* viewer = quran != nullptr ? &quran->PanelAyat : nullptr;
  const char* page = mainWindow_.QuranShowing() ? "quran" : mainWindow_.CompareShowing() ? "compare" : "none";
  const bool playing = mainWindow_.IsPlaying();
  std::ostringstream line;
  line << "step=" << step << " surah=" << CurrentSurah << " verse=" << CurrentVerse << " page=" << page
       << " start=" << (viewer ? viewer->StartIndex() : 0) << " rows=" << (viewer ? viewer->RowCount : 0)
       << " maxrow=" << (viewer ? viewer->MaxRow() : 0) << " playing=" << playing
       << " paused=" << mainWindow_.Recitation().IsPaused() << " segment=" << CurrentSegment
       << " continuous=" << mainWindow_.Recitation().ContinuousPlay()
       << " modal=" << ModalName(QApplication::activeModalWidget());
  return line.str();
}

void TShotDriver::Run(const std::vector<TShotStep>& steps) {
  steps_ = steps;
  QTimer::singleShot(0, &loop_, [this] { RunStep(0); });
  loop_.exec();
}

// The next step is queued before this one acts, so that it also runs when
// this one opens a modal window; each step's state is reported just before
// the next runs.
void TShotDriver::RunStep(std::size_t index) {
  if (index > 0) Report(steps_[index - 1].Text);
  if (index == steps_.size()) return Finish();
  const TShotStep& step = steps_[index];
  const int delay = step.Kind == TShotStep::Wait ? step.Y : 0;
  QTimer::singleShot(delay, &loop_, [this, index] { RunStep(index + 1); });
  RunAction([&] { Perform(step); });
}

void TShotDriver::Perform(const TShotStep& step) {
  switch (step.Kind) {
    case TShotStep::Key: return SendKey(step);
    case TShotStep::Wait: return;
    case TShotStep::Click: return SendClick(step, Qt::LeftButton);
    case TShotStep::RightClick: return SendClick(step, Qt::RightButton);
    case TShotStep::Wheel: return SendWheel(step);
    case TShotStep::Shot: return SavePicture(step.File);
  }
}

void TShotDriver::Finish() {
  finalPicture_ = FocusWindow().grab().toImage();
  while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  loop_.quit();
}

void TShotDriver::Report(const std::string& step) {
  stateLines_.push_back(StateLine(step));
  out_ << stateLines_.back() << std::endl;
}

void TShotDriver::SendKey(const TShotStep& step) {
  QWidget& window = FocusWindow();
  QWidget& receiver = window.focusWidget() != nullptr ? *window.focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, step.QtKey, step.Modifiers);
  QApplication::sendEvent(&receiver, &press);
  QKeyEvent release(QEvent::KeyRelease, step.QtKey, step.Modifiers);
  QApplication::sendEvent(&receiver, &release);
}

// The pointer comes onto the control under the point, presses and releases.
void TShotDriver::SendClick(const TShotStep& step, Qt::MouseButton button) {
  QWidget& window = FocusWindow();
  const QPoint at(step.X, step.Y);
  QWidget* target = window.childAt(at);
  if (target == nullptr) target = &window;
  const QPoint local = target->mapFrom(&window, at);
  QEnterEvent enter{QPointF(local), QPointF(local), QPointF(target->mapToGlobal(local))};
  QApplication::sendEvent(target, &enter);
  SendMouse(*target, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
  SendMouse(*target, QEvent::MouseButtonPress, local, button, button);
  SendMouse(*target, QEvent::MouseButtonRelease, local, button, Qt::NoButton);
}

void TShotDriver::SendWheel(const TShotStep& step) {
  QWidget& window = FocusWindow();
  const QPoint centre = window.rect().center();
  QWheelEvent wheel(QPointF(centre), QPointF(window.mapToGlobal(centre)), QPoint(), QPoint(0, step.Y * 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window, &wheel);
}

void TShotDriver::SavePicture(const std::string& file) const {
  if (!SaveShotPicture(FocusWindow().grab().toImage(), file))
    throw Exception("lumaqi-shot: cannot write the picture " + file);
}

}  // namespace lumaqi
