/*
 * Builds a small program's data in memory and writes it to a folder as an archive, a settings file
 * and one silent audio file. The constructor fills `entries` with verse texts, names, a font, skin
 * and language texts and blank pictures. A test can then change entries, through SetValue or
 * directly, before calling Write. Write adds Segment.qtx from `segments` and, unless `entries`
 * already has one, an Uthmani.qtx copied from Quran.qtx.
 */
#include "tests/data_check/ContentSet.h"

#include <sndfile.h>

#include <QBuffer>
#include <QImage>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "archive/UxivWriter.h"
#include "core/VerseIndex.h"

namespace lumaqi::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes a white picture of the given size with Qt's writer for `format`, and throws when Qt
// cannot write that format.
Bytes Encode(int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) throw std::runtime_error(std::string("cannot encode a test picture as ") + format);
  return Bytes(bytes.begin(), bytes.end());
}

// Ends every line with CRLF, the last one too; an empty list gives no bytes.
Bytes Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Bytes(text.begin(), text.end());
}

// The committed name=value source (comments and blank lines left out), as make_qtx.py writes it.
std::vector<std::string> SourceList(const std::string& relativePath) {
  std::ifstream in(std::string(LUMAQI_TEST_SOURCE_DIR) + "/" + relativePath);
  if (!in) throw std::runtime_error("cannot read " + relativePath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// UTF-16 LE with a byte-order mark: every verse reads "ab cd ef", three words.
Bytes WideVerses(int count) {
  // Each ASCII character is followed by a zero byte to form a UTF-16 LE code unit. For example, a
  // count of 2 gives 2 + 2 × 10 × 2 = 42 bytes.
  Bytes bytes{0xFF, 0xFE};
  for (int i = 0; i < count; ++i)
    for (char c : std::string("ab cd ef\r\n")) {
      bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(0);
    }
  return bytes;
}

}  // namespace

TContentSet::TContentSet() {
  entries["Quran.qtx"] = WideVerses(CarriedVerseCount);
  entries["Translation.qtx"] = WideVerses(CarriedVerseCount);
  entries["Tafseer.qtx"] = WideVerses(CarriedVerseCount);
  entries["Surat.qtx"] = Lines(std::vector<std::string>(SurahCount, "Pembukaan"));
  entries["SuratTrans.qtx"] = Lines(std::vector<std::string>(SurahCount, "Al-Faatihah"));
  entries["Description.qtx"] = Lines({"Description=Terjemahan", "Author=Tim"});
  entries["Quran.frs"] = Bytes{1, 2, 3};
  entries["Skin.qtx"] = Lines(SourceList("data/skin/Skin.qtx.in"));
  entries["Language.qtx"] = Lines(SourceList("data/language/Language.qtx.in"));

  entries["Background.jpg"] = Jpeg(800, 572);
  entries["BgQuran.jpg"] = Jpeg(772, 431);
  entries["BgTranslate.jpg"] = Jpeg(772, 430);
  entries["Window.jpg"] = Jpeg(360, 360);
  entries["Board.jpg"] = Jpeg(784, 354);
  for (int surah = 1; surah <= SurahCount; ++surah) {
    char name[16];
    // Pads to three digits, so surah 7 gives "007.jpg" and "No007.bmp". Only carried surahs get a
    // name picture, but every surah gets a number bitmap.
    std::snprintf(name, sizeof name, "%03d", surah);
    if (IsCarriedSurah(surah)) entries[std::string(name) + ".jpg"] = Jpeg(205, 55);
    entries["No" + std::string(name) + ".bmp"] = Bmp(31, 16);
  }
  entries["JumlahAyat.bmp"] = Bmp(45, 28);
  entries["SuratKe.bmp"] = Bmp(45, 28);
  entries["MainClose.bmp"] = Bmp(34, 17);
  entries["Close.bmp"] = Bmp(34, 17);
  for (const char* glyph : {"Play.bmp", "Pause.bmp", "Stop.bmp", "Quran.bmp", "Translate.bmp"})
    entries[glyph] = Bmp(12, 12);
  for (const char* glyph : {"PlayMultiple.bmp", "PlaySingle.bmp"}) entries[glyph] = Bmp(15, 9);

  // Each verse: words 0..1 then 2..3 (the mark is word 3), within 100..600 ms of the one file.
  segments.assign(CarriedVerseCount, "audio/verse.wav;100;600;0;1;100;300;2;3;300;600");
}

void TContentSet::SetValue(const std::string& entry, const std::string& name, const std::string& value) {
  // Indexing with [] creates an empty entry when `entry` is absent, so the result is then just the
  // one name=value line.
  std::istringstream in(std::string(entries[entry].begin(), entries[entry].end()));
  std::vector<std::string> lines;
  bool replaced = false;
  for (std::string line; std::getline(in, line);) {
    // Drops the CR left by the CRLF ends that Lines writes, so the name comparison works and the
    // rewrite does not double it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line without '=' is compared whole, because find gives npos. Every matching line is
    // replaced, so duplicates stay duplicated.
    if (line.substr(0, line.find('=')) == name) {
      if (!value.empty()) lines.push_back(name + "=" + value);
      replaced = true;
    } else {
      lines.push_back(line);
    }
  }
  if (!replaced && !value.empty()) lines.push_back(name + "=" + value);
  entries[entry] = Lines(lines);
}

void TContentSet::Write(const std::filesystem::path& folder, const std::string& password) const {
  TUxivWriter writer(password);
  for (const auto& [name, data] : entries) writer.AddEntry(name, data);
  // Unless a case sets its own, the Unicode text has the words of the Arabic text, whatever it holds.
  if (!entries.contains("Uthmani.qtx")) writer.AddEntry("Uthmani.qtx", entries.at("Quran.qtx"));
  writer.AddEntry("Segment.qtx", Lines(segments));
  writer.SaveToFile((folder / "Lumaqi.uxiv").string());
  // Records the password the archive was written with, beside it.
  std::ofstream(folder / "Lumaqi.conf") << "ArchivePassword=" << password << "\n";

  std::filesystem::create_directories(folder / "audio");
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open((folder / "audio/verse.wav").c_str(), SFM_WRITE, &info);
  if (!out) throw std::runtime_error("cannot write the test audio");
  // At 8000 Hz there are 8 samples per millisecond. The default of 2000 ms gives 16000 silent
  // samples, which covers the 100..600 ms spans in `segments`.
  const std::vector<short> silence(static_cast<std::size_t>(audioLengthMs) * 8, 0);
  sf_write_short(out, silence.data(), static_cast<sf_count_t>(silence.size()));
  sf_close(out);
}

std::vector<std::uint8_t> TContentSet::Jpeg(int width, int height) { return Encode(width, height, "JPG"); }
std::vector<std::uint8_t> TContentSet::Bmp(int width, int height) { return Encode(width, height, "BMP"); }

}  // namespace lumaqi::test
