#pragma once
// The player on the desktop's session bus as org.mpris.MediaPlayer2.lumaqi, so
// the keyboard's media keys, the desktop's media controls and tools such as
// playerctl drive the recitation: play and pause, stop, the next and previous
// verse in reading order, and the verse on show as the "track". The state is
// looked at a few times a second and every change is announced with
// PropertiesChanged. Without a session bus, or with the name taken, the player
// runs as before and says nothing.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <string>

namespace lumaqi {

class TFormAppMain;

inline constexpr const char* kMprisServiceName = "org.mpris.MediaPlayer2.lumaqi";
inline constexpr const char* kMprisObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kMprisPlayerInterface = "org.mpris.MediaPlayer2.Player";

class TMprisService : public QObject {
 public:
  // Publishes the window's player on the session bus when there is one.
  explicit TMprisService(TFormAppMain& window);
  ~TMprisService() override;
  TMprisService(const TMprisService&) = delete;
  TMprisService& operator=(const TMprisService&) = delete;

  // The name is ours on the bus.
  bool Published() const { return published_; }
  // Asks the player that holds the name to raise its window; false when no
  // player is on the bus or it does not answer.
  static bool RaiseRunningPlayer();

  // The root interface.
  void Raise();
  void Quit();

  // The player interface. Next and Previous move to the next or previous verse
  // in reading order and recite from there when a recitation was running.
  void PlayPause();
  void Play();
  void Pause();
  void Stop();
  void Next();
  void Previous();
  QString PlaybackStatus() const;
  QVariantMap Metadata() const;
  qint64 Position() const;  // microseconds into the verse
  bool CanPlay() const;

  // Announces what changed since the last look; the timer calls it.
  void AnnounceChanges();

 private:
  void MoveVerse(bool forward);
  QVariantMap Snapshot() const;

  TFormAppMain& window_;
  bool published_ = false;
  QVariantMap announced_;
  QTimer watch_;
};

}  // namespace lumaqi
