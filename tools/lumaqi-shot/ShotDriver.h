#pragma once
// Drives the program's real windows with a list of steps, as a user at the
// keyboard and mouse would, and reports the state after each step. The tool
// lumaqi-shot and the main window's tests share it.
//
// Steps run one at a time from the event loop, each from a zero timer queued
// before it acts. A step that opens a modal window (chooser, About, credits)
// therefore does not hold up the next: the next step runs inside the modal
// window's own loop and goes to that window, as input would.
//
// Steps: a key with optional modifiers, named as in the main window's key
// table ("Left", "Ctrl+F1", "Shift+Enter", "Ctrl+Shift+F12"), or a command of
// that table ("next-surah"), which presses its first key; "wait:MS", and the mouse in the client coordinates of
// the window that has the focus: "hover:X,Y" (the pointer comes onto the
// control there), "press:X,Y" and "release:X,Y" (the left button held in
// between, with waits for a long press), "click:X,Y" and "rclick:X,Y"; mouse
// steps take the same modifiers ("Ctrl+click:X,Y"). "wheel:N" turns N notches,
// negative towards the user; "shot:FILE.png" saves a picture of the window with
// the focus; "copy" presses Ctrl+C and prints the clipboard's text on a line
// of its own, "clipboard=" and the text with its line breaks written as "\n".
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "screens/FAppMain.h"

class QWidget;

namespace lumaqi {

struct TShotStep {
  enum TKind { Key, Wait, Hover, Press, Release, Click, RightClick, Wheel, Shot, Copy };
  TKind Kind = Key;
  std::string Text;  // as written
  int QtKey = 0;
  Qt::KeyboardModifiers Modifiers;
  int X = 0;
  int Y = 0;  // also the milliseconds of a wait and the notches of a wheel turn
  std::string File;
};

// Writes a picture as PNG with light compression: a picture of the window is
// written in a fraction of the time, at about twice the size.
bool SaveShotPicture(const QImage& picture, const std::string& file);

// The fields of a state line by name ("surah" -> "114").
std::map<std::string, std::string> StateFields(const std::string& line);

// Throws lumaqi::Exception naming a step that is not understood, and for a
// list, a press while the button is held, or a release or click before the
// held button is released.
TShotStep ParseShotStep(const std::string& text);
std::vector<TShotStep> ParseShotSteps(const std::vector<std::string>& texts);

class TShotDriver {
 public:
  // State lines go to out as well as to StateLines().
  TShotDriver(TFormAppMain& mainWindow, std::ostream& out);

  // Runs the steps in the event loop and returns when all have run. At the end
  // the picture of the window with the focus is taken, then any modal window
  // still open is closed as by its close command.
  void Run(const std::vector<TShotStep>& steps);

  // The window steps go to: the modal window in front, else the main window.
  QWidget& FocusWindow() const;
  // step=Left surah=114 verse=565 page=quran start=0 rows=3 maxrow=4 playing=0
  // paused=0 segment=-1 position=-1 continuous=1 modal=none (position: the
  // media device's, in ms, -1 when it has no file open), then the
  // memorization: repeat=1 range=- speed=1 pause=0 (range: verse numbers
  // A-B of its surah; pause: ms, or "verse"), then recitation=built-in lang=id
  // translation=id zoom=100 (recitation: the one in use, blanks in its name as "_")
  std::string StateLine(const std::string& step) const;
  int HiddenWordsOnShow() const;
  const std::vector<std::string>& StateLines() const { return stateLines_; }
  // The window with the focus after the last step.
  const QImage& FinalPicture() const { return finalPicture_; }

 private:
  void RunStep(std::size_t index);
  void Perform(const TShotStep& step);
  void Finish();
  void Report(const std::string& step);
  void SendKey(const TShotStep& step);
  void MovePointer(const TShotStep& step);
  QWidget& ControlUnderPointer() const;
  void HoverOver(QWidget* control);
  void PressButton(const TShotStep& step, Qt::MouseButton button);
  void ReleaseButton(const TShotStep& step);
  void SendWheel(const TShotStep& step);
  void SavePicture(const std::string& file) const;
  void CopyAndPrint(const TShotStep& step);

  TFormAppMain& mainWindow_;
  std::ostream& out_;
  std::vector<TShotStep> steps_;
  std::vector<std::string> stateLines_;
  QImage finalPicture_;
  // The window whose painting pauses from the final picture to the end of the run.
  QPointer<QWidget> pictured_;
  QEventLoop loop_;
  // The pointer: the control it is over, and while a button is held, the
  // control the press went to, which receives every move until the release.
  QPointer<QWidget> hovered_;
  QPointer<QWidget> grabber_;
  Qt::MouseButton held_ = Qt::NoButton;
  QPoint pointer_;  // on the screen
  std::size_t stepsStarted_ = 0;
};

// Runs the steps on the window and answers the fields of each step's state line.
std::vector<std::map<std::string, std::string>> RunShotSteps(TFormAppMain& mainWindow,
                                                             const std::vector<std::string>& steps);

}  // namespace lumaqi
