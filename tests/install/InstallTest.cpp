// Installs the built tree the way a user does (cmake --install into a prefix) and checks it as a
// desktop uses it: every file in its place, a desktop entry and AppStream metadata that the
// validators accept, data the player can read, a launcher that starts the player from wherever
// the prefix lies, and the manifest removing everything again.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString BuildDir = QStringLiteral(LUMAQI_TEST_BUILD_DIR);
const QString AppId = QStringLiteral("org.velmoran.Lumaqi");

struct TRun {
  int exitCode = -1;
  QString output;  // standard output and standard error together
};

TRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) return {-1, program + " did not finish: " + process.errorString()};
  const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {exitCode, QString::fromLocal8Bit(process.readAll())};
}

// A tool of the host system, or a failure that names the package to install.
QString HostTool(const char* name, const char* package) {
  const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
  if (path.isEmpty()) ADD_FAILURE() << name << " is missing: install " << package << " (scripts/setup does)";
  return path;
}

// Installs the whole build into prefix. The default component is named so that cmake writes
// install_manifest_Unspecified.txt and leaves the user's own install_manifest.txt alone.
QStringList InstallInto(const QString& prefix) {
  const TRun install = RunTool(QStringLiteral(LUMAQI_TEST_CMAKE),
                           {"--install", BuildDir, "--prefix", prefix, "--component", "Unspecified"});
  EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
  QFile manifest(BuildDir + "/install_manifest_Unspecified.txt");
  if (!manifest.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(manifest.readAll()).split('\n', Qt::SkipEmptyParts);
}

class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Scratch = std::make_unique<QTemporaryDir>();
    InstallInto(Prefix());
  }
  static void TearDownTestSuite() { Scratch.reset(); }

  static QString Prefix() { return Scratch->filePath("prefix"); }
  static QString Installed(const QString& path) { return Prefix() + "/" + path; }

  static std::unique_ptr<QTemporaryDir> Scratch;
};

std::unique_ptr<QTemporaryDir> InstalledTree::Scratch;

TEST_F(InstalledTree, PutsEveryFileInItsPlace) {
  struct TFile {
    QString path;
    bool executable;
  };
  const std::vector<TFile> files = {
      {"bin/lumaqi", true},
      {"bin/lumaqi-import", true},
      {"bin/lumaqi-check", true},
      {"lib/lumaqi/lumaqi", true},
      {"lib/lumaqi/lumaqi-import", true},
      {"lib/lumaqi/lumaqi-check", true},
      {"share/man/man1/lumaqi.1.gz", false},
      {"share/doc/lumaqi/README.md", false},
      {"lib/lumaqi/Lumaqi.uxiv", false},
      {"lib/lumaqi/Lumaqi.conf", false},
      {"lib/lumaqi/Velmoran-Quran-OFL.txt", false},
      {"lib/lumaqi/audio/001.mp3", false},
      {"lib/lumaqi/audio/078.mp3", false},
      {"lib/lumaqi/audio/114.mp3", false},
      {"share/applications/" + AppId + ".desktop", false},
      {"share/metainfo/" + AppId + ".metainfo.xml", false},
      {"share/icons/hicolor/scalable/apps/" + AppId + ".svg", false},
  };
  for (const TFile& file : files) {
    const QFileInfo info(Installed(file.path));
    EXPECT_TRUE(info.isFile()) << file.path.toStdString();
    // Installed system-wide by root, every file must still be readable by the user who runs it.
    EXPECT_TRUE(info.permissions() & QFileDevice::ReadOther) << file.path.toStdString();
    EXPECT_EQ(info.isExecutable(), file.executable) << file.path.toStdString();
  }
}

TEST_F(InstalledTree, RendersEveryIconSize) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString path = QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
    const QImage icon(Installed(path));
    EXPECT_EQ(icon.size(), QSize(size, size)) << path.toStdString();
  }
}

TEST_F(InstalledTree, ShipsAScreenshotOfTheMainWindow) {
  const QImage screenshot(Installed("share/lumaqi/screenshots/main.png"));
  ASSERT_FALSE(screenshot.isNull());
  // A window that failed to paint is one flat colour.
  const QImage flat = screenshot.convertToFormat(QImage::Format_RGB32);
  const QRgb first = flat.pixel(0, 0);
  bool varies = false;
  for (int y = 0; y < flat.height() && !varies; y += 7) {
    for (int x = 0; x < flat.width() && !varies; x += 7) varies = flat.pixel(x, y) != first;
  }
  EXPECT_TRUE(varies);
}

TEST_F(InstalledTree, DesktopEntryPassesTheValidatorWithoutHints) {
  const QString validator = HostTool("desktop-file-validate", "desktop-file-utils");
  ASSERT_FALSE(validator.isEmpty());
  const TRun run = RunTool(validator, {Installed("share/applications/" + AppId + ".desktop")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.trimmed().toStdString(), "");
}

TEST_F(InstalledTree, MetainfoPassesTheValidator) {
  const QString validator = HostTool("appstreamcli", "appstream");
  ASSERT_FALSE(validator.isEmpty());
  // validate-tree also matches the metainfo with the desktop entry and the icons of the prefix.
  for (const QStringList& arguments :
       {QStringList{"validate", "--no-net", "--strict", Installed("share/metainfo/" + AppId + ".metainfo.xml")},
        QStringList{"validate-tree", "--no-net", "--strict", Prefix()}}) {
    const TRun run = RunTool(validator, arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString() << "\n" << run.output.toStdString();
  }
}

TEST_F(InstalledTree, DataPassesTheContentCheck) {
  const TRun run = RunTool(BuildDir + "/bin/lumaqi-check", {Installed("lib/lumaqi")});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// The tools run from PATH and find the player's archive and password beside themselves.
TEST_F(InstalledTree, ToolsRunFromPathWithThePlayersData) {
  const QString dataHome = Scratch->filePath("tools data home");
  const QString path = Installed("bin") + ":" + qEnvironmentVariable("PATH");
  const QString env = "/usr/bin/env";
  const TRun check = RunTool(env, {"PATH=" + path, "lumaqi-check"});
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
  EXPECT_TRUE(check.output.startsWith("lumaqi-check: " + Installed("lib/lumaqi/"))) << check.output.toStdString();
  const TRun list = RunTool(env, {"-u", "LUMAQI_ARCHIVE_PASSWORD", "PATH=" + path, "XDG_DATA_HOME=" + dataHome,
                                  "lumaqi-import", "--list"});
  EXPECT_EQ(list.exitCode, 0) << list.output.toStdString();
  EXPECT_TRUE(list.output.startsWith("no recitation is installed in " + dataHome)) << list.output.toStdString();
}

// The manual page names every key of the README's key table.
TEST_F(InstalledTree, ManualPageListsTheKeysOfTheReadme) {
  const TRun manual = RunTool("/usr/bin/env", {"MANWIDTH=200", "man", "-P", "cat", "-l",
                                               Installed("share/man/man1/lumaqi.1.gz")});
  ASSERT_EQ(manual.exitCode, 0) << manual.output.toStdString();
  QFile readme(Installed("share/doc/lumaqi/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  const qsizetype table = text.indexOf("| key | what it does |");
  ASSERT_GE(table, 0);
  int keys = 0;
  for (const QString& row : text.mid(table).split('\n').mid(2)) {
    if (!row.startsWith("| ")) break;
    // "Ctrl+Plus (or Ctrl+=), Ctrl+Minus" and "Left / Right" name one key per piece.
    const QString cell = row.section('|', 1, 1).replace("(or", ",").remove(')');
    for (const QString& key : cell.split(QRegularExpression("[,/]"), Qt::SkipEmptyParts)) {
      EXPECT_TRUE(manual.output.contains(key.trimmed())) << key.trimmed().toStdString();
      ++keys;
    }
  }
  EXPECT_GE(keys, 20);
}

// Started means still running after two seconds, with the font file extracted from the archive,
// which needs the archive opened with the installed settings. A busy machine gets more time to
// extract it.
void ExpectLauncherStartsPlayer(const QStringList& command, const QString& pathFolder, const QString& dataHome) {
  const QString fontFile = dataHome + "/Velmoran/Lumaqi/Quran.frs";
  QFile::remove(fontFile);
  QProcess player;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", dataHome);
  // A player of the user's own, running now, must not take this start for a second one.
  environment.insert("XDG_RUNTIME_DIR", dataHome);
  if (!pathFolder.isEmpty()) environment.insert("PATH", pathFolder + ":" + environment.value("PATH"));
  player.setProcessEnvironment(environment);
  player.setProcessChannelMode(QProcess::MergedChannels);
  player.start(command.first(), command.mid(1));
  ASSERT_TRUE(player.waitForStarted()) << player.errorString().toStdString();
  QElapsedTimer clock;
  clock.start();
  bool ended = false;
  bool fontExtracted = false;
  while (!ended && (clock.elapsed() < 2000 || !fontExtracted) && clock.elapsed() < 15000) {
    ended = player.waitForFinished(100);
    fontExtracted = QFileInfo(fontFile).isFile();
  }
  if (!ended) {
    player.kill();
    player.waitForFinished();
  }
  EXPECT_FALSE(ended) << "ended with exit code " << player.exitCode() << ":\n"
                      << player.readAll().toStdString();
  EXPECT_TRUE(fontExtracted) << fontFile.toStdString();
}

TEST_F(InstalledTree, LauncherStartsThePlayerFromWhereverItIsReached) {
  const QString links = Scratch->filePath("links");
  ASSERT_TRUE(QDir().mkpath(links));
  ASSERT_TRUE(QFile::link(Installed("bin/lumaqi"), links + "/lumaqi"));
  const QString dataHome = Scratch->filePath("data home");
  struct TCase {
    const char* how;
    QStringList command;
    QString pathFolder;
  };
  const std::vector<TCase> cases = {
      {"by its path", {Installed("bin/lumaqi")}, ""},
      // env looks the name up in the PATH it passes on, as the desktop's launcher does.
      {"through PATH, as the desktop entry does", {"/usr/bin/env", "lumaqi"}, Installed("bin")},
      {"through a symbolic link", {links + "/lumaqi"}, ""},
  };
  for (const TCase& reach : cases) {
    SCOPED_TRACE(reach.how);
    ExpectLauncherStartsPlayer(reach.command, reach.pathFolder, dataHome);
  }
}

TEST_F(InstalledTree, LauncherStartsThePlayerAfterThePrefixMoves) {
  const QString moved = Scratch->filePath("moved prefix");
  ASSERT_TRUE(QDir().rename(Prefix(), moved));
  ExpectLauncherStartsPlayer({moved + "/bin/lumaqi"}, "", Scratch->filePath("data home"));
  ASSERT_TRUE(QDir().rename(moved, Prefix()));
}

// The Debian package, built by cpack from this build and unpacked into a scratch root.
class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Scratch = std::make_unique<QTemporaryDir>();
    // cpack first walks the whole build tree for anything out of date, which takes minutes
    // while other tests load the machine.
    const TRun cpack = RunTool(QStringLiteral(LUMAQI_TEST_CPACK),
                               {"--config", BuildDir + "/CPackConfig.cmake", "-B", Scratch->filePath("out")},
                               600000);
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output.toStdString();
    const QStringList packages = QDir(Scratch->filePath("out")).entryList({"lumaqi_*_amd64.deb"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << cpack.output.toStdString();
    Package = Scratch->filePath("out/" + packages.first());
    const TRun unpack = RunTool("dpkg-deb", {"-x", Package, Root()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
  }
  static void TearDownTestSuite() { Scratch.reset(); }

  static QString Root() { return Scratch->filePath("root"); }
  static QString Unpacked(const QString& path) { return Root() + "/" + path; }

  static std::unique_ptr<QTemporaryDir> Scratch;
  static QString Package;
};

std::unique_ptr<QTemporaryDir> DebianPackage::Scratch;
QString DebianPackage::Package;

TEST_F(DebianPackage, HoldsThePlayerItsDataAndTheDesktopFilesUnderUsr) {
  ASSERT_FALSE(Package.isEmpty());
  for (const char* path : {"usr/bin/lumaqi", "usr/lib/lumaqi/lumaqi", "usr/lib/lumaqi/Lumaqi.uxiv",
                           "usr/bin/lumaqi-import", "usr/bin/lumaqi-check", "usr/lib/lumaqi/lumaqi-import",
                           "usr/lib/lumaqi/lumaqi-check", "usr/share/man/man1/lumaqi.1.gz",
                           "usr/share/doc/lumaqi/README.md",
                           "usr/lib/lumaqi/Lumaqi.conf", "usr/lib/lumaqi/audio/078.mp3",
                           "usr/share/applications/org.velmoran.Lumaqi.desktop",
                           "usr/share/metainfo/org.velmoran.Lumaqi.metainfo.xml",
                           "usr/share/icons/hicolor/48x48/apps/org.velmoran.Lumaqi.png",
                           "usr/share/doc/lumaqi/copyright", "usr/share/doc/lumaqi/changelog.gz"}) {
    EXPECT_TRUE(QFileInfo(Unpacked(path)).isFile()) << path;
  }
  // Nothing outside /usr: no build paths, no files of the build machine's user.
  EXPECT_EQ(QDir(Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"usr"});
}

TEST_F(DebianPackage, DependsOnTheLibrariesThePlayerLinks) {
  ASSERT_FALSE(Package.isEmpty());
  const TRun fields = RunTool("dpkg-deb", {"--field", Package, "Package", "Version", "Architecture", "Depends"});
  ASSERT_EQ(fields.exitCode, 0) << fields.output.toStdString();
  for (const char* expected : {"Package: lumaqi", "Architecture: amd64", "libqt6widgets6", "libsdl2", "libsndfile1", "libsoundtouch1",
                               "libjpeg62-turbo", "libc6", "ca-certificates", "libqt6network6"}) {
    EXPECT_TRUE(fields.output.contains(expected)) << expected << " not in\n" << fields.output.toStdString();
  }
}

TEST_F(DebianPackage, DesktopFilesPassTheValidators) {
  ASSERT_FALSE(Package.isEmpty());
  const TRun desktop = RunTool(HostTool("desktop-file-validate", "desktop-file-utils"),
                               {Unpacked("usr/share/applications/org.velmoran.Lumaqi.desktop")});
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
  const TRun metainfo = RunTool(HostTool("appstreamcli", "appstream"),
                                {"validate", "--no-net", Unpacked("usr/share/metainfo/org.velmoran.Lumaqi.metainfo.xml")});
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

TEST_F(DebianPackage, LintianFindsNoErrors) {
  ASSERT_FALSE(Package.isEmpty());
  const TRun lintian = RunTool(HostTool("lintian", "lintian"), {"--fail-on", "error", Package});
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
}

// The uninstall steps of the README, run on a tree of its own.
TEST(Uninstall, ManifestAndOwnFoldersRemoveEverything) {
  QTemporaryDir scratch;
  const QString prefix = scratch.filePath("prefix");
  const QStringList installed = InstallInto(prefix);
  ASSERT_FALSE(installed.isEmpty());
  for (const QString& file : installed) EXPECT_TRUE(file.startsWith(prefix + "/")) << file.toStdString();

  QFile manifest(scratch.filePath("install_manifest.txt"));
  ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
  manifest.write(installed.join('\n').toUtf8() + '\n');
  manifest.close();
  const TRun uninstall = RunTool("/bin/sh", {"-c",
                                         "xargs -d '\\n' rm -f -- < \"$1\" && "
                                         "rmdir \"$2\"/lib/lumaqi/audio \"$2\"/lib/lumaqi "
                                         "\"$2\"/share/lumaqi/screenshots \"$2\"/share/lumaqi \"$2\"/share/doc/lumaqi",
                                         "uninstall", manifest.fileName(), prefix});
  EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output.toStdString();

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix.toStdString())) {
    if (!entry.is_directory()) left.push_back(entry.path().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
