/*
 * Publishes the main window's recitation on the session bus and turns MPRIS calls into the
 * window's own actions: playing and pausing go through its play button, and Next and Previous move
 * the verse on show. The adaptors exist before the object is registered. A 100 ms timer compares a
 * snapshot of status, metadata and playability with the last one sent and signals only what
 * differs. RaiseRunningPlayer is static, so a later start can reach the player that holds the
 * name.
 */
#include "app/MprisService.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <algorithm>

#include "app/MprisAdaptors.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "screens/FAppMain.h"
#include "screens/MessageBox.h"
#include "screens/RecitationChoice.h"
#include "screens/SurahCycle.h"
#include "screens/WindowTitle.h"

namespace lumaqi {

namespace {

constexpr int kWatchMs = 100;
constexpr int kRaiseTimeoutMs = 3000;
constexpr const char* kAlbum = "Juz 'Amma";
// Each verse's track id is this prefix plus its number, e.g. verse 42 gives .../verse/42.
constexpr const char* kTrackPath = "/org/velmoran/Lumaqi/verse/";

// The verse before `verse` in reading order: the last verse of the surah before
// it in the cycle when `verse` opens its surah.
int PreviousVerseInReadingOrder(int verse) {
  const int surah = SurahOfVerse(verse);
  if (VerseInSurah(verse) > 1) return verse - 1;
  const int previous = PrevSurahInCycle(surah);
  if (previous == 0) return verse;
  // The arrays are indexed by surah number minus one; a surah starting at verse 100 with 5 verses
  // ends at 100 + 5 - 1 = 104.
  return SurahFirstVerse[previous - 1] + SurahVerseCount[previous - 1] - 1;
}

}  // namespace

TMprisService::TMprisService(TFormAppMain& window)
    : window_(window) {
  new TMprisRootAdaptor(*this);
  new TMprisPlayerAdaptor(*this);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Any failure here leaves published_ false and the timer stopped, so the player runs without the
  // bus.
  if (!bus.registerObject(kMprisObjectPath, this, QDBusConnection::ExportAdaptors)) return;
  if (!bus.registerService(kMprisServiceName)) {
    // If another player holds the name, the object is taken back off the bus too.
    bus.unregisterObject(kMprisObjectPath);
    return;
  }
  published_ = true;
  // Starting from the current state keeps the first tick from announcing everything as changed.
  announced_ = Snapshot();
  watch_.setInterval(kWatchMs);
  QObject::connect(&watch_, &QTimer::timeout, this, [this] { AnnounceChanges(); });
  watch_.start();
}

TMprisService::~TMprisService() {
  if (!published_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(kMprisServiceName);
  bus.unregisterObject(kMprisObjectPath);
}

bool TMprisService::RaiseRunningPlayer() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMprisServiceName)) return false;
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kMprisServiceName, kMprisObjectPath, "org.mpris.MediaPlayer2", "Raise");
  // Blocks for up to three seconds; an error reply or a timeout counts as not reached.
  return bus.call(call, QDBus::Block, kRaiseTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// A minimized window comes back first; a modal window open on it stays in front.
void TMprisService::Raise() {
  window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
  window_.show();
  window_.raise();
  window_.activateWindow();
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

// As a stop request from outside: every loop ends, a modal window's included,
// and the player saves its place on the way out. The call is answered first.
void TMprisService::Quit() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

void TMprisService::PlayPause() {
  if (CanPlay()) RunAction([this] { window_.btnPlayClick(); });
}

void TMprisService::Play() {
  if (!window_.Recitation().IsRunning()) PlayPause();
}

void TMprisService::Pause() {
  if (window_.Recitation().IsRunning()) PlayPause();
}

void TMprisService::Stop() {
  RunAction([this] { window_.StopIfPlaying(); });
}

void TMprisService::Next() { MoveVerse(true); }

void TMprisService::Previous() { MoveVerse(false); }

void TMprisService::MoveVerse(bool forward) {
  RunAction([&] {
    TPage* page = window_.PageOnShow();
    if (page == nullptr) return;
    // Whether it was reciting is read before the stop, so the move can resume reciting afterwards.
    const bool reciting = window_.Recitation().IsRunning();
    window_.StopIfPlaying();
    forward ? page->AdvanceVerse() : page->GoToVerse(PreviousVerseInReadingOrder(CurrentVerse), false);
    if (reciting && CanPlay()) window_.btnPlayClick();
  });
}

QString TMprisService::PlaybackStatus() const {
  const TRecitationPlayer& recitation = window_.Recitation();
  if (recitation.IsRunning()) return "Playing";
  if (recitation.IsPaused()) return "Paused";
  return "Stopped";
}

QVariantMap TMprisService::Metadata() const {
  QVariantMap metadata;
  metadata["mpris:trackid"] = QVariant::fromValue(QDBusObjectPath(kTrackPath + QString::number(CurrentVerse)));
  metadata["xesam:title"] = QString::fromStdString(TWindowTitle::VerseName(CurrentSurah, CurrentVerse));
  metadata["xesam:album"] = QString(kAlbum);
  metadata["xesam:artist"] = QStringList{QString::fromStdString(RecitationDisplayName())};
  // A length is given only for a span with a positive length; times 1000 makes microseconds, e.g.
  // a span from 1200 to 4700 gives 3,500,000.
  if (const auto span = VerseSpanOf(CurrentVerse); span && span->second > span->first) {
    metadata["mpris:length"] = static_cast<qlonglong>(span->second - span->first) * 1000;
  }
  return metadata;
}

// While the formula plays before a surah the verse has not begun.
qint64 TMprisService::Position() const {
  const TRecitationPlayer& recitation = window_.Recitation();
  const auto span = VerseSpanOf(CurrentVerse);
  if (!recitation.IsPlaying() || recitation.BasmalaPlaying() || !span) return 0;
  // A reciter position before the verse's start is clamped to 0 rather than going negative.
  return std::max<qint64>(0, window_.Reciter.Position() - span->first) * 1000;
}

// Playable exactly when the play button is enabled as far up as the main window, counting any
// disabled parents between them.
bool TMprisService::CanPlay() const { return window_.btnplay.isEnabledTo(&window_); }

QVariantMap TMprisService::Snapshot() const {
  return {{"PlaybackStatus", PlaybackStatus()},
          {"Metadata", Metadata()},
          {"CanPlay", CanPlay()},
          {"CanPause", CanPlay()}};
}

void TMprisService::AnnounceChanges() {
  const QVariantMap now = Snapshot();
  QVariantMap changed;
  for (auto it = now.begin(); it != now.end(); ++it) {
    if (announced_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  }
  // The snapshot is kept even when nothing changed, so each change is signalled only once.
  announced_ = now;
  if (changed.isEmpty()) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(kMprisObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
  // PropertiesChanged carries the interface, the changed properties and an empty list of
  // invalidated ones.
  signal << QString(kMprisPlayerInterface) << changed << QStringList{};
  QDBusConnection::sessionBus().send(signal);
}

}  // namespace lumaqi
