// A reciter downloaded from the stand-in and installed through the import: the
// answers in their published shapes, the faults a busy server and a flaky
// network produce (recovered from, or ending with a message and nothing
// installed), and the reciter list kept a day.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <sys/stat.h>

#include "download/ReciterList.h"
#include "tests/download/DownloadFixture.h"
#include "tests/support/AppEnvironment.h"

namespace lumaqi::test {

const testing::Environment* const kApp =
    testing::AddGlobalTestEnvironment(new TApplicationEnvironment<QCoreApplication>);

namespace {

TEST_F(Download, InstallsEverySurahWithItsWordTimingsAndClearsThePieces) {
  std::vector<TDownloadProgress> seen;
  const auto download = Run(Request(), [&](TRecitationDownload& running) { seen.push_back(running.Progress()); });
  ASSERT_EQ(download->Outcome(), TRecitationDownload::TOutcome::Installed) << download->Error();
  EXPECT_EQ(CheckInstalled(), "");
  EXPECT_EQ(download->Installed().report.filesUsed, 38);
  // All but 100:2, whose segments are a placeholder.
  EXPECT_EQ(download->Installed().report.versesTimed, CarriedVerseCount - 1);
  EXPECT_TRUE(download->MissingSurahs().empty());
  EXPECT_FALSE(fs::exists(download->PartsFolder()));
  // The description names where the recitation came from, not the pieces' folder removed after the install.
  EXPECT_NE(ReadFileText(Installed() / "stand-in" / "Recitation.conf")
                .find("\nsource=" + standIn.Base() + "/chapter_recitations/7/\n"),
            std::string::npos);
  // Every file once, whatever form its address was published in.
  for (int surah : CarriedSurahNumbers()) EXPECT_EQ(standIn.Requests(TStandIn::AudioPath(surah)).size(), 1u) << surah;

  // Progress counts up to the whole, in bytes and in files.
  ASSERT_FALSE(seen.empty());
  const TDownloadProgress& last = download->Progress();
  EXPECT_EQ(last.filesDone, 38);
  EXPECT_EQ(last.bytesDone, last.bytesTotal);
  std::int64_t before = 0;
  for (const TDownloadProgress& progress : seen) {
    EXPECT_GE(progress.bytesDone, before);
    EXPECT_LE(progress.bytesDone, progress.bytesTotal);
    before = progress.bytesDone;
  }
}

// What a busy server or a flaky network does to surah 80's audio file, and how
// it must have been fetched: "-" whole, "bytes=N-" from byte N on.
struct TRecoverable {
  const char* name;
  std::string faults;     // faults.json, with FILE for the file's path
  std::string audioUrl;   // replaces the published address when set
  std::vector<std::string> requests;
};

// The requests made, less whole-file restarts in front: on a busy machine a
// timer may end the first try before its body was taken, and the file is then
// fetched whole once more.
std::vector<std::string> WithoutRestartsInFront(std::vector<std::string> requests, std::size_t expected) {
  while (requests.size() > expected && requests[0] == "- 200" && requests[1] == "- 200")
    requests.erase(requests.begin());
  return requests;
}

TEST_F(Download, RecoversFromTheFaultsOfAServerAndANetwork) {
  const std::string file = TStandIn::AudioPath(80);
  const std::string size = std::to_string(fs::file_size(standIn.Audio(80)));
  const std::string half = "bytes=" + std::to_string(fs::file_size(standIn.Audio(80)) / 2) + "- ";
  const std::vector<TRecoverable> cases{
      {"rate limited", R"({"FILE": {"kind": "status", "status": 429, "retry_after": 0, "times": 2}})", "",
       {"- 429", "- 429", "- 200"}},
      {"unavailable", R"({"FILE": {"kind": "status", "status": 503, "retry_after": 1, "times": 1}})", "",
       {"- 503", "- 200"}},
      {"dropped mid-file", R"({"FILE": {"kind": "drop", "times": 1}})", "", {"- 200", half + "206"}},
      {"stalled", R"({"FILE": {"kind": "stall", "seconds": 3, "times": 1}})", "", {"- 200", half + "206"}},
      // The body was whole, so the resume asks past its end and starts over.
      {"too long a Content-Length", R"({"FILE": {"kind": "long_length", "times": 1}})", "",
       {"- 200", "bytes=" + size + "- 416", "- 200"}},
      {"dropped by a server without Range", R"({"no_range": true, "FILE": {"kind": "drop", "times": 1}})", "",
       {"- 200", half + "200"}},
      {"redirected three times", "{}", "/redirect/3" + file, {"- 200"}},
  };
  const std::string answer = ReadFileText(standIn.Answer(80));
  for (const TRecoverable& fault : cases) {
    SCOPED_TRACE(fault.name);
    Afresh();
    standIn.SetFaults(Replaced(fault.faults, "FILE", file));
    standIn.Replace(standIn.Answer(80), fault.audioUrl.empty() ? answer : WithAudioUrl(answer, fault.audioUrl));
    const auto download = Run();
    EXPECT_EQ(download->Outcome(), TRecitationDownload::TOutcome::Installed) << download->Error();
    EXPECT_EQ(WithoutRestartsInFront(standIn.Requests(file), fault.requests.size()), fault.requests);
    EXPECT_EQ(CheckInstalled(), "");
  }
}

// Faults that end the download: what the message must name, and nothing installed.
struct TFatal {
  const char* name;
  std::string faults;
  std::string answer;  // surah 80's answer, when replaced
  std::vector<std::string> said;
};

TEST_F(Download, EndsWithAMessageAndInstallsNothingWhenTheServerCannotBeUsed) {
  const std::string file = TStandIn::AudioPath(80);
  const std::string answer = ReadFileText(standIn.Answer(80));
  const std::vector<TFatal> cases{
      {"bad JSON", "{}", answer.substr(0, answer.size() / 2), {"surah 80", "is not JSON"}},
      {"a file address", "{}", WithAudioUrl(answer, "file:///etc/passwd"),
       {"surah 80", "\"file:///etc/passwd\" is not an http or https address"}},
      {"an answer over 8 MB", "{}", answer.substr(0, answer.size() - 2) + std::string(9 << 20, ' ') + "}}",
       {"surah 80's timings", "more than the 8 MB allowed"}},
      {"still busy", R"({"FILE": {"kind": "status", "status": 503, "retry_after": 0}})", answer,
       {"surah 80's audio", "HTTP 503", "tried 4 times"}},
      {"still stalling", R"({"FILE": {"kind": "stall", "seconds": 2}})", answer,
       {"surah 80's audio", "no data for 1 s", "tried 4 times"}},
      // Qt sees the short body as a closed connection or as a body that ended early.
      {"a wrong Content-Length", R"({"no_range": true, "FILE": {"kind": "long_length"}})", answer,
       {"surah 80's audio", "tried 4 times"}},
      {"redirected six times", "{}", WithAudioUrl(answer, "/redirect/6" + file), {"surah 80's audio", "redirect"}},
  };
  for (const TFatal& fault : cases) {
    SCOPED_TRACE(fault.name);
    Afresh();
    standIn.SetFaults(Replaced(fault.faults, "FILE", file));
    standIn.Replace(standIn.Answer(80), fault.answer);
    const auto download = Run();
    EXPECT_EQ(download->Outcome(), TRecitationDownload::TOutcome::Failed);
    for (const std::string& part : fault.said) EXPECT_NE(download->Error().find(part), std::string::npos) << download->Error();
    EXPECT_EQ(download->Error().substr(0, 18), "Stand-in Reciter: ");
    EXPECT_NE(download->Error().find("nothing was installed"), std::string::npos);
    EXPECT_TRUE(NothingInstalled());
  }
}

TEST_F(Download, TellsAReciterTheServerLacksFromASurahItLacks) {
  const auto unknown = Run(Request(99));
  EXPECT_EQ(unknown->Outcome(), TRecitationDownload::TOutcome::Failed);
  EXPECT_NE(unknown->Error().find("the server has no surah of reciter 99 (HTTP 404)"), std::string::npos)
      << unknown->Error();
  EXPECT_FALSE(fs::exists(unknown->PartsFolder()));

  // A withdrawn surah: the rest is installed, and both the download and the import name it.
  fs::remove(standIn.Audio(85));
  const auto partial = Run();
  ASSERT_EQ(partial->Outcome(), TRecitationDownload::TOutcome::Installed) << partial->Error();
  EXPECT_EQ(partial->MissingSurahs(), std::vector<int>{85});
  EXPECT_EQ(partial->Installed().report.missingSurahs, std::vector<int>{85});
  EXPECT_EQ(partial->Progress().filesTotal, 37);
  EXPECT_EQ(CheckInstalled(), "");
}

// A kept answer that is a pipe now is asked for again rather than read, which would wait for ever.
TEST_F(Download, AKeptAnswerThatIsNoLongerAFileIsAskedForAgain) {
  const fs::path kept = Request().cacheFolder + std::string("downloads/7/json/");
  fs::create_directories(kept);
  ASSERT_EQ(mkfifo((kept / "080.json").c_str(), 0600), 0);
  const auto download = Run();
  ASSERT_EQ(download->Outcome(), TRecitationDownload::TOutcome::Installed) << download->Error();
  EXPECT_EQ(CheckInstalled(), "");
}

// A cancel keeps every finished file and the part of the one under way; the
// next attempt fetches only the rest of that one.
TEST_F(Download, ACancelledDownloadInstallsNothingAndTheNextAttemptResumes) {
  const std::string file = TStandIn::AudioPath(90);
  standIn.SetFaults(R"({")" + file + R"(": {"kind": "stall", "seconds": 30, "times": 1}})");
  TDownloadRequest request = Request();
  request.limits.stallTimeoutMs = 60000;
  const auto cancelled = Run(request, [](TRecitationDownload& running) {
    if (running.Progress().filesDone == 37) running.Cancel();
  });
  EXPECT_EQ(cancelled->Outcome(), TRecitationDownload::TOutcome::Cancelled);
  EXPECT_TRUE(NothingInstalled());
  const fs::path audio = cancelled->PartsFolder() / "audio";
  EXPECT_EQ(Names(audio).size(), 38u);
  EXPECT_EQ(fs::file_size(audio / "090.wav.part"), fs::file_size(standIn.Audio(90)) / 2);

  const auto resumed = Run();
  ASSERT_EQ(resumed->Outcome(), TRecitationDownload::TOutcome::Installed) << resumed->Error();
  EXPECT_EQ(standIn.Requests(file),
            (std::vector<std::string>{"- 200", "bytes=" + std::to_string(fs::file_size(standIn.Audio(90)) / 2) + "- 206"}));
  EXPECT_EQ(standIn.Requests(TStandIn::AudioPath(78)).size(), 1u);
  EXPECT_EQ(CheckInstalled(), "");
}

TEST_F(Download, KeepsTheReciterListADayForTheServerItCameFrom) {
  const auto load = [&](const std::string& base) {
    auto list = std::make_unique<TReciterList>(QUrl(QString::fromStdString(base)), CacheFolder(), QuickLimits());
    list->Load();
    WaitFor(*list, &TReciterList::Finished);
    return list;
  };
  const auto fetched = load(standIn.Base());
  ASSERT_TRUE(fetched->Loaded()) << fetched->Error();
  // The nameless entry cannot be shown or asked for.
  ASSERT_EQ(fetched->Reciters().size(), 2u);
  const TReciter& first = fetched->Reciters()[0];
  EXPECT_EQ(first.id, 7);
  EXPECT_EQ(DefaultRecitationName(first), "Stand-in Reciter (Murattal)");
  EXPECT_EQ(first.qirat, "Hafs");
  EXPECT_EQ(fetched->Find(12)->name, "Second Reciter");

  standIn.Stop();
  EXPECT_EQ(load(standIn.Base())->Reciters().size(), 2u);
  const auto elsewhere = load("http://127.0.0.1:9/api/v4");
  EXPECT_FALSE(elsewhere->Loaded());
  EXPECT_NE(elsewhere->Error().find("the list of reciters: network error"), std::string::npos) << elsewhere->Error();
  fs::last_write_time(fetched->CacheFile(), fs::file_time_type::clock::now() - std::chrono::hours(25));
  EXPECT_FALSE(load(standIn.Base())->Loaded());
}

}  // namespace
}  // namespace lumaqi::test
