/*
 * Implements the --available and --download commands on top of the reciter list and recitation
 * download classes, which report through Qt signals and so need a running event loop. Each command
 * first builds a TEventLoop, then loads the reciter list by running the loop until the list's
 * Finished signal quits it. A download runs the loop the same way. Each of its Progressed signals
 * goes to a TProgressPrinter that writes to standard output, and its Finished signal ends the
 * loop. Failures surface as lumaqi::Exception carrying the list's or the download's error text.
 */
#include "tools/lumaqi-import/DownloadCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "download/RecitationDownload.h"
#include "download/ReciterList.h"
#include "platform/base/Folders.h"
#include "tools/common/ToolMain.h"

namespace lumaqi {
namespace {

// The network classes need an application object and its event loop.
class TEventLoop {
 public:
  // argc_ and argv_ are declared before app_, so they are built first; QCoreApplication keeps
  // referring to them, so they must live as long as it does.
  TEventLoop() : app_(argc_, argv_) {}
  int Run() { return QCoreApplication::exec(); }
  static void Quit() { QCoreApplication::quit(); }

 private:
  int argc_ = 1;
  char name_[16] = "lumaqi-import";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication app_;
};

// Fetches the list (or takes it from the cache); throws its error.
void LoadReciters(TReciterList& list) {
  // Finished quits the loop that exec below runs, so the call returns once the list has loaded or
  // failed; Loaded then tells which.
  QObject::connect(&list, &TReciterList::Finished, &TEventLoop::Quit);
  list.Load();
  QCoreApplication::exec();
  if (!list.Loaded())
    throw Exception("cannot get the list of reciters: " + list.Error()
                    + "; check the network connection and try again");
}

std::string Megabytes(std::int64_t bytes) {
  char text[32];
  // Binary megabytes: 47,500,000 bytes divided by 1,048,576 prints as "45.3 MB".
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

std::string Duration(double seconds) {
  // Rounds to the nearest second before splitting into minutes and seconds, so 95.6 becomes 96 and
  // prints as "1:36".
  const long whole = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// What a download prints: on a terminal one line that rewrites itself a few
// times a second; otherwise a line when the files start, at each quarter of
// them and when the install starts.
class TProgressPrinter {
 public:
  explicit TProgressPrinter(const TRecitationDownload& download)
      : download_(download), terminal_(isatty(STDOUT_FILENO) != 0) {
    clock_.start();
  }

  void Update() {
    const TDownloadProgress& progress = download_.Progress();
    using TStage = TDownloadProgress::TStage;
    // The first Installing report closes the progress line with the final counts and announces the
    // install; installing_ keeps later reports from repeating this.
    if (progress.stage == TStage::Installing && !installing_) {
      installing_ = true;
      // The whole count, which the rewriting line may have skipped.
      if (terminal_) std::cout << '\r' << Line(progress) << "\x1b[K\n";
      lineOpen_ = false;
      std::cout << "installing \"" << download_.Request().recitationName << "\"...\n" << std::flush;
      return;
    }
    if (progress.stage != TStage::Fetching) return;
    // The bytes already done at the first Fetching report, which may be above zero when an
    // interrupted download goes on, are kept out of the rate.
    if (startBytes_ < 0) {
      startBytes_ = progress.bytesDone;
      if (!terminal_) std::cout << "downloading " << progress.filesTotal << " files\n" << std::flush;
    }
    if (terminal_) {
      // On a terminal the line is redrawn at most once every 200 ms.
      if (shown_.isValid() && shown_.elapsed() < 200) return;
      shown_.start();
      std::cout << '\r' << Line(progress) << "\x1b[K" << std::flush;
      lineOpen_ = true;
    } else if (progress.filesDone * 4 / std::max(1, progress.filesTotal) > quarter_) {
      quarter_ = progress.filesDone * 4 / std::max(1, progress.filesTotal);
      std::cout << Line(progress) << '\n' << std::flush;
    }
  }

  // Ends an open rewriting line so that whatever is printed next starts on a line of its own.
  void EndLine() {
    if (lineOpen_) std::cout << '\n';
    lineOpen_ = false;
  }

 private:
  // "12/38 files, 45.3 of 120.0 MB, 2.1 MB/s, 0:36 left"
  std::string Line(const TDownloadProgress& progress) const {
    std::string line = std::to_string(progress.filesDone) + "/" + std::to_string(progress.filesTotal) + " files, "
                       + Megabytes(progress.bytesDone) + " of " + Megabytes(progress.bytesTotal);
    const double seconds = static_cast<double>(clock_.elapsed()) / 1000;
    // Until half a second has passed since the printer was built, no rate or time left is shown.
    const double rate = seconds > 0.5 ? static_cast<double>(progress.bytesDone - startBytes_) / seconds : 0;
    if (rate <= 0) return line;
    line += ", " + Megabytes(static_cast<std::int64_t>(rate)) + "/s";
    // Time left is the remaining bytes over the rate: 74.7 MB at 2.1 MB/s is 35.6 s, shown as
    // "0:36".
    if (progress.bytesTotal > progress.bytesDone)
      line += ", " + Duration(static_cast<double>(progress.bytesTotal - progress.bytesDone) / rate) + " left";
    return line;
  }

  const TRecitationDownload& download_;
  const bool terminal_;
  QElapsedTimer clock_;
  QElapsedTimer shown_;
  std::int64_t startBytes_ = -1;
  int quarter_ = 0;
  bool installing_ = false;
  bool lineOpen_ = false;
};

std::string Missing(const std::vector<int>& surahs) {
  std::string text;
  // Joins the surah numbers with commas: {80, 95} gives "80, 95".
  for (int surah : surahs) text += (text.empty() ? "" : ", ") + std::to_string(surah);
  return text;
}

}  // namespace

int ListAvailableReciters() {
  TEventLoop loop;
  TReciterList list(QuranApiBase(), GetUserCacheFolder());
  LoadReciters(list);
  if (list.Reciters().empty()) std::cout << "the server lists no reciters\n";
  for (const TReciter& reciter : list.Reciters()) {
    std::string line = std::to_string(reciter.id) + "  " + reciter.name;
    if (!reciter.style.empty()) line += "  (" + reciter.style + ")";
    if (!reciter.qirat.empty()) line += "  " + reciter.qirat;
    if (reciter.wordTimings) line += *reciter.wordTimings ? "  word timings" : "  no word timings";
    std::cout << line << '\n';
  }
  return 0;
}

int DownloadReciter(int id, const std::optional<std::string>& name, const std::string& password) {
  TEventLoop loop;
  TReciterList list(QuranApiBase(), GetUserCacheFolder());
  LoadReciters(list);
  const TReciter* reciter = list.Find(id);
  if (!reciter)
    throw Exception("the server lists no reciter " + std::to_string(id)
                    + "; lumaqi-import --available lists those it has");
  // Without --name an empty name is passed on, and the words come from the program's Lumaqi.uxiv.
  TDownloadRequest request = UserDownloadRequest(*reciter, name.value_or(""), GetAppFolder() + "Lumaqi.uxiv", password);
  std::cout << "lumaqi-import: downloading " << reciter->name << " as \"" << request.recitationName << "\"\n"
            << std::flush;
  TRecitationDownload download(std::move(request));
  TProgressPrinter printer(download);
  // printer is captured by reference; it outlives the loop, which returns before this function
  // does.
  QObject::connect(&download, &TRecitationDownload::Progressed, [&] { printer.Update(); });
  QObject::connect(&download, &TRecitationDownload::Finished, &TEventLoop::Quit);
  download.Start();
  loop.Run();
  printer.EndLine();
  // Any outcome other than Installed becomes an exception carrying the download's error text.
  if (download.Outcome() != TRecitationDownload::TOutcome::Installed) throw Exception(download.Error());
  for (const std::string& line : download.Installed().report.SummaryLines(false)) std::cout << line << '\n';
  if (!download.MissingSurahs().empty())
    std::cout << "the server has no file of surah " << Missing(download.MissingSurahs()) << " for this reciter\n";
  std::cout << "lumaqi-import: installed \"" << download.Request().recitationName << "\" in "
            << download.Installed().writtenTo.string() << "/\n";
  return 0;
}

}  // namespace lumaqi
