#include "tools/lumaqi-shot/ShotDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>
#include <utility>

#include "core/MemorizationSettings.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/ShownText.h"
#include "platform/base/Types.h"
#include "platform/qt/InputHold.h"
#include "platform/qt/QtText.h"
#include "screens/FAbout.h"
#include "screens/FCompare.h"
#include "screens/FHelp.h"
#include "screens/FMemorize.h"
#include "screens/FProgrammer.h"
#include "screens/FQuran.h"
#include "screens/FRecitations.h"
#include "screens/FReview.h"
#include "screens/FSurah.h"
#include "screens/MessageBox.h"
#include "screens/RecitationChoice.h"
#include "screens/UserProgress.h"
#include "screens/Zoom.h"

namespace lumaqi {

namespace {

// How often a held step looks again whether the window takes input.
constexpr int kHeldStepRetryMs = 5;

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

// A key as the key table names it, or a command of the table, which is given
// by its first key.
void ParseKey(std::string_view name, TShotStep& step) {
  if (const auto key = KeyOfName(name); key && !IsMouseInput(*key)) {
    step.QtKey = *key;
    return;
  }
  if (!step.Modifiers) {
    for (const TMainKey& row : TFormAppMain::KeyTable()) {
      if (row.Command != name || row.Chord.IsMouse()) continue;
      step.QtKey = row.Chord.Key;
      step.Modifiers = row.Chord.Modifiers;
      return;
    }
  }
  NotUnderstood(step.Text);
}

void ParsePoint(std::string_view text, TShotStep& step) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) NotUnderstood(step.Text);
  step.X = ParseNumber(text.substr(0, comma), step.Text);
  step.Y = ParseNumber(text.substr(comma + 1), step.Text);
}

// at is on the screen; the control receives it in its own coordinates.
void SendMouse(QWidget& control, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, QPointF(control.mapFromGlobal(at)), QPointF(at), button, held, modifiers);
  QApplication::sendEvent(&control, &event);
}

[[noreturn]] void OutOfOrder(const std::string& text, const char* problem) {
  throw Exception("lumaqi-shot: step '" + text + "' " + problem);
}

const char* ModalName(const QWidget* modal) {
  if (modal == nullptr) return "none";
  if (dynamic_cast<const TFormSurah*>(modal) != nullptr) return "surah";
  if (dynamic_cast<const TFormAbout*>(modal) != nullptr) return "about";
  if (dynamic_cast<const TFormProgrammer*>(modal) != nullptr) return "credits";
  if (dynamic_cast<const TFormMemorize*>(modal) != nullptr) return "memorize";
  if (dynamic_cast<const TFormReview*>(modal) != nullptr) return "review";
  if (dynamic_cast<const TFormHelp*>(modal) != nullptr) return "help";
  if (dynamic_cast<const TFormRecitations*>(modal) != nullptr) return "recitations";
  return "other";
}

// The surahs due for review today or overdue, "78,1", or "-" for none.
std::string DueWord() {
  const TProgressStore& store = UserProgress();
  std::string word;
  for (const TReviewItem& item : store.Progress().Due(store.Today())) {
    word += (word.empty() ? "" : ",") + std::to_string(item.Surah);
  }
  return word.empty() ? "-" : word;
}

// The recitation's name as one word of the state line.
std::string RecitationWord() {
  if (RecitationName.empty()) return kBuiltInRecitationWord;
  std::string word = ShownText(RecitationName);
  std::replace_if(word.begin(), word.end(), [](unsigned char c) { return std::isspace(c); }, '_');
  return word;
}

// The memorization's range as verse numbers of its surah, "-" when none is set.
std::string RangeText(const TMemorizationSettings& settings) {
  if (!settings.Range) return "-";
  return std::to_string(VerseInSurah(settings.Range->First)) + "-" + std::to_string(VerseInSurah(settings.Range->Last));
}

// The silence after a verse in ms, or "verse" when it lasts as long as the verse.
std::string PauseText(const TMemorizationSettings& settings) {
  return settings.PauseAsVerse ? "verse" : std::to_string(settings.VersePauseMs);
}

// The device's position in ms, -1 when no file is open.
std::int32_t DevicePosition(const IMediaDevice& device) {
  return device.Mode() == TMPModes::mpNotReady ? -1 : device.Position();
}

}  // namespace

bool SaveShotPicture(const QImage& picture, const std::string& file) {
  constexpr int LightCompression = 90;  // Qt's PNG quality: 100 stores, 0 compresses hardest
  return picture.save(PathToQString(file), "PNG", LightCompression);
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
  } else if (rest.starts_with("hover:")) {
    step.Kind = TShotStep::Hover;
    ParsePoint(rest.substr(6), step);
  } else if (rest.starts_with("press:")) {
    step.Kind = TShotStep::Press;
    ParsePoint(rest.substr(6), step);
  } else if (rest.starts_with("release:")) {
    step.Kind = TShotStep::Release;
    ParsePoint(rest.substr(8), step);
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
  } else if (rest == "copy" && !step.Modifiers) {
    step.Kind = TShotStep::Copy;
    step.QtKey = Qt::Key_C;
    step.Modifiers = Qt::ControlModifier;
  } else {
    ParseKey(rest, step);
  }
  return step;
}

// Between a press and its release the button is held: no other press or click.
std::vector<TShotStep> ParseShotSteps(const std::vector<std::string>& texts) {
  std::vector<TShotStep> steps;
  bool held = false;
  for (const std::string& text : texts) {
    const TShotStep step = ParseShotStep(text);
    const bool clicks = step.Kind == TShotStep::Click || step.Kind == TShotStep::RightClick;
    if (held && (step.Kind == TShotStep::Press || clicks)) OutOfOrder(text, "comes while the button is held");
    if (!held && step.Kind == TShotStep::Release) OutOfOrder(text, "has no press before it");
    if (step.Kind == TShotStep::Press) held = true;
    if (step.Kind == TShotStep::Release) held = false;
    steps.push_back(step);
  }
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

// The words the Arabic viewer of the page on show draws hidden or as a hint.
int TShotDriver::HiddenWordsOnShow() const {
  if (mainWindow_.QuranShowing()) return VeiledWordsOnPage(mainWindow_.FormQuran()->PanelAyat);
  if (!mainWindow_.CompareShowing()) return 0;
  const TFormCompare& compare = *mainWindow_.FormCompare();
  return VeiledWordsOnPage(*compare.pnlLeft) + VeiledWordsOnPage(*compare.pnlRight);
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
       << " position=" << DevicePosition(mainWindow_.Reciter)
       << " continuous=" << mainWindow_.Recitation().ContinuousPlay()
       << " modal=" << ModalName(QApplication::activeModalWidget());
  const TMemorizationSettings& memorization = mainWindow_.Recitation().Settings();
  line << " repeat=" << memorization.VerseRepeat << " range=" << RangeText(memorization)
       << " speed=" << SpeedText(memorization.Speed) << " pause=" << PauseText(memorization);
  line << " tajweed=" << (quran != nullptr && quran->Tajweed());
  line << " recitation=" << RecitationWord() << " lang=" << InterfaceLanguage << " translation=" << TranslationCode
       << " zoom=" << ZoomInEffect();
  line << " hide=" << HideModeName(mainWindow_.Hiding().Mode()) << " hidden=" << HiddenWordsOnShow()
       << " sleep=" << SleepText(mainWindow_.Sleep().Choice()) << " translit=" << ShowTransliteration;
  line << " memorized=" << UserProgress().Progress().MemorizedCount() << " due=" << DueWord();
  return line.str();
}

void TShotDriver::Run(const std::vector<TShotStep>& steps) {
  steps_ = steps;
  QTimer::singleShot(0, &loop_, [this] { RunStep(0); });
  loop_.exec();
  // Painted again when events next run, for a caller that goes on with the window.
  if (pictured_) pictured_->setUpdatesEnabled(true);
}

// The next step is queued before this one acts, so that it also runs when
// this one opens a modal window; each step's state is reported just before
// the next runs.
void TShotDriver::RunStep(std::size_t index) {
  // A step is input too: it waits while the window holds the user's input.
  if (TInputHold::Active()) {
    QTimer::singleShot(kHeldStepRetryMs, &loop_, [this, index] { RunStep(index); });
    return;
  }
  if (index > 0) Report(steps_[index - 1].Text);
  if (index == steps_.size()) return Finish();
  const TShotStep& step = steps_[index];
  const int delay = step.Kind == TShotStep::Wait ? step.Y : 0;
  QTimer::singleShot(delay, &loop_, [this, index] { RunStep(index + 1); });
  ++stepsStarted_;
  RunAction([&] { Perform(step); });
}

void TShotDriver::Perform(const TShotStep& step) {
  switch (step.Kind) {
    case TShotStep::Key: return SendKey(step);
    case TShotStep::Wait: return;
    case TShotStep::Hover: return MovePointer(step);
    case TShotStep::Press: return PressButton(step, Qt::LeftButton);
    case TShotStep::Release: return ReleaseButton(step);
    case TShotStep::Click:
      PressButton(step, Qt::LeftButton);
      return ReleaseButton(step);
    case TShotStep::RightClick:
      PressButton(step, Qt::RightButton);
      return ReleaseButton(step);
    case TShotStep::Wheel: return SendWheel(step);
    case TShotStep::Shot: return SavePicture(step.File);
    case TShotStep::Copy: return CopyAndPrint(step);
  }
}

void TShotDriver::Finish() {
  pictured_ = &FocusWindow();
  finalPicture_ = pictured_->grab().toImage();
  // The picture is taken: painting the window once more for a screen that
  // nobody sees would only delay the end.
  pictured_->setUpdatesEnabled(false);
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

void TShotDriver::CopyAndPrint(const TShotStep& step) {
  QApplication::clipboard()->clear();
  SendKey(step);
  std::string text = QApplication::clipboard()->text().toStdString();
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\n");
  out_ << "clipboard=" << text << std::endl;
}

// The pointer moves to the point: onto the control there, or while a button
// is held, still to the control the press went to. Controls take the places
// of what they show when they paint (the words of a page that just changed
// surah, say), so what is pending is painted first, as the screen shows it
// before a person points at it.
void TShotDriver::MovePointer(const TShotStep& step) {
  QWidget& window = FocusWindow();
  window.repaint();
  pointer_ = window.mapToGlobal(QPoint(step.X, step.Y));
  if (grabber_ == nullptr) {
    held_ = Qt::NoButton;
    HoverOver(&ControlUnderPointer());
  }
  QWidget* receiver = grabber_ != nullptr ? grabber_.data() : hovered_.data();
  if (receiver != nullptr) SendMouse(*receiver, QEvent::MouseMove, pointer_, Qt::NoButton, held_, step.Modifiers);
}

QWidget& TShotDriver::ControlUnderPointer() const {
  QWidget& window = FocusWindow();
  QWidget* control = window.childAt(window.mapFromGlobal(pointer_));
  return control != nullptr ? *control : window;
}

void TShotDriver::HoverOver(QWidget* control) {
  if (control == hovered_) return;
  if (hovered_ != nullptr) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hovered_.data(), &leave);
  }
  hovered_ = control;
  const QPointF local(control->mapFromGlobal(pointer_));
  QEnterEvent enter{local, local, QPointF(pointer_)};
  QApplication::sendEvent(control, &enter);
}

// The pointer's state changes before the event goes out: a press or release
// may open a modal window, whose loop runs the next steps before this returns.
void TShotDriver::PressButton(const TShotStep& step, Qt::MouseButton button) {
  MovePointer(step);
  QWidget* control = hovered_.data();
  if (control == nullptr) return;
  grabber_ = control;
  held_ = button;
  SendMouse(*control, QEvent::MouseButtonPress, pointer_, button, button, step.Modifiers);
}

void TShotDriver::ReleaseButton(const TShotStep& step) {
  MovePointer(step);
  const QPointer<QWidget> control = grabber_;
  const Qt::MouseButton button = held_;
  grabber_ = nullptr;
  held_ = Qt::NoButton;
  if (control == nullptr) return;  // the pressed control is gone
  const std::size_t stepsBefore = stepsStarted_;
  SendMouse(*control, QEvent::MouseButtonRelease, pointer_, button, Qt::NoButton, step.Modifiers);
  // Let go, the pointer is over what lies under it, unless the release opened
  // a window whose loop has run the next steps meanwhile.
  if (stepsStarted_ == stepsBefore) HoverOver(&ControlUnderPointer());
}

void TShotDriver::SendWheel(const TShotStep& step) {
  QWidget& window = FocusWindow();
  const QPoint centre = window.rect().center();
  QWheelEvent wheel(QPointF(centre), QPointF(window.mapToGlobal(centre)), QPoint(), QPoint(0, step.Y * 120),
                    Qt::NoButton, step.Modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window, &wheel);
}

void TShotDriver::SavePicture(const std::string& file) const {
  if (!SaveShotPicture(FocusWindow().grab().toImage(), file))
    throw Exception("lumaqi-shot: cannot write the picture " + file);
}

std::vector<std::map<std::string, std::string>> RunShotSteps(TFormAppMain& mainWindow,
                                                             const std::vector<std::string>& steps) {
  std::ostringstream out;
  TShotDriver driver(mainWindow, out);
  driver.Run(ParseShotSteps(steps));
  std::vector<std::map<std::string, std::string>> states;
  for (const std::string& line : driver.StateLines()) states.push_back(StateFields(line));
  return states;
}

}  // namespace lumaqi
