#pragma once
// The Quran API's stand-in for the download tests: quran_stand_in.py's data
// under a test's folder, served on 127.0.0.1 at a port the system picks, with
// the faults a test asks for and a log of every request.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumaqi::test {

inline std::string StandInScript() { return std::string(LUMAQI_TEST_SOURCE_DIR) + "/tests/download/quran_stand_in.py"; }

class TStandIn {
 public:
  // Writes the data of reciter 7 under `root`, WAV files of `rate` Hz.
  explicit TStandIn(std::filesystem::path root, int rate = 8000, int channels = 1) : root_(std::move(root)) {
    QProcess make;
    make.start("/usr/bin/python3", {QString::fromStdString(StandInScript()), "make",
                                    QString::fromStdString(root_.string()), "--rate", QString::number(rate),
                                    "--channels", QString::number(channels)});
    EXPECT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
  }
  ~TStandIn() { Stop(); }

  void Serve() {
    server_.start("/usr/bin/python3", {QString::fromStdString(StandInScript()), "serve",
                                       QString::fromStdString(root_.string())});
    if (server_.waitForReadyRead(10000)) port_ = server_.readLine().trimmed().toInt();
    ASSERT_GT(port_, 0) << "the stand-in did not start: " << server_.readAllStandardError().toStdString();
  }
  void Stop() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.kill();
    server_.waitForFinished(5000);
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v4"; }
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Audio(int surah) const {
    char name[32];
    std::snprintf(name, sizeof name, "audio/7/%03d.wav", surah);
    return root_ / name;
  }
  std::filesystem::path Answer(int surah) const {
    return root_ / "api/v4/chapter_recitations/7" / std::to_string(surah);
  }
  // Served path of a surah's audio file.
  static std::string AudioPath(int surah) {
    char name[32];
    std::snprintf(name, sizeof name, "/audio/7/%03d.wav", surah);
    return name;
  }

  // {"PATH": {...}, ...} as quran_stand_in.py reads it.
  void SetFaults(const std::string& json) const { std::ofstream(root_ / "faults.json") << json; }
  void Replace(const std::filesystem::path& file, const std::string& text) const { std::ofstream(file) << text; }

  // Every request made for `path`: "RANGE STATUS", in order.
  std::vector<std::string> Requests(const std::string& path) const {
    std::vector<std::string> lines;
    std::ifstream log(root_ / "requests.log");
    for (std::string line; std::getline(log, line);)
      if (line.starts_with(path + " ")) lines.push_back(line.substr(path.size() + 1));
    return lines;
  }
  int RequestCount() const {
    std::ifstream log(root_ / "requests.log");
    int count = 0;
    for (std::string line; std::getline(log, line);) ++count;
    return count;
  }

 private:
  std::filesystem::path root_;
  QProcess server_;
  int port_ = 0;
};

}  // namespace lumaqi::test
