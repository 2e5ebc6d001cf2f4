#pragma once
// The environment in which the tests start the player and lumaqi-shot as
// processes of their own.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdlib>

namespace lumaqi::test {

// Where the build put the programs.
inline QString BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return QString::fromLocal8Bit(folder != nullptr ? folder : ".");
}

// Qt's offscreen platform and SDL's silent output, with every per-user folder
// and the temporary folder inside home.
// The offscreen screen is 1280 x 1024, so the player's display check passes.
inline QProcessEnvironment Headless(const QTemporaryDir& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QFile screens(home.filePath("screens.json"));
  screens.open(QIODevice::WriteOnly);
  screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  screens.close();
  environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
  environment.insert("SDL_AUDIODRIVER", "dummy");
  // Off the desktop's session bus: a player under test neither shows in its
  // media controls nor meets the user's own player there.
  environment.remove("DBUS_SESSION_BUS_ADDRESS");
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
    QDir(home.path()).mkdir(name);
    environment.insert(name, home.filePath(name));
  }
  QFile::setPermissions(home.filePath("XDG_RUNTIME_DIR"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return environment;
}

// Starts the player and returns once it has extracted its font, so a signal
// sent now must wait for its main loop; false when it ended before that.
inline bool StartPlayerUntilItsFontIsOut(QProcess& player, const QTemporaryDir& home, const QString& program) {
  player.setProcessEnvironment(Headless(home));
  player.start(program, {});
  const QString font = home.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/Quran.frs");
  while (!QFile::exists(font) && !player.waitForFinished(20)) continue;
  return player.state() == QProcess::Running;
}

}  // namespace lumaqi::test
