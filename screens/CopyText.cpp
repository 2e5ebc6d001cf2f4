#include "screens/CopyText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <vector>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "core/VerseWords.h"
#include "platform/base/SysUtils.h"
#include "screens/FCompare.h"
#include "screens/FQuran.h"
#include "text/UnizeText.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

namespace {

// The Arabic is copied from the archive's Unicode text; an archive without it
// has nothing to copy, which is said rather than copying nothing.
void RequireUnicodeText() {
  if (UthmaniLines.Count() > 0) return;
  throw Exception("The archive " + ArchiveFileName() +
                  " has no Arabic text in Unicode (entry Uthmani.qtx), so the Arabic text cannot be copied");
}

std::u16string WithReference(const std::u16string& text, int verse) {
  return text + u' ' + VerseReference(verse, verse);
}

std::u16string CurrentArabicVerse() {
  RequireUnicodeText();
  return WithReference(UnicodeVerse(CurrentVerse), CurrentVerse);
}

// Selected words of an Arabic viewer whose text starts with verse firstVerse;
// empty when nothing is selected or only number marks and signs are.
std::u16string SelectedArabic(const TUnizeTextViewer& viewer, const std::vector<std::int32_t>& offsets,
                              int firstVerse) {
  int first = 0;
  int last = 0;
  if (!viewer.SelectedWords(first, last)) return {};
  RequireUnicodeText();
  return UnicodeWordsWithReference(viewer.TextLayout.Words, offsets, firstVerse, first, last);
}

void AppendLine(std::u16string& out, const std::u16string& line) {
  if (line.empty()) return;
  if (!out.empty()) out += u'\n';
  out += line;
}

// A column of the translation page: its viewer, its kind of text and the list it shows.
struct TColumn {
  const TUnizeTextViewer& viewer;
  std::uint8_t kind;
  const TWideStringList& lines;
};

// The line end after a transliteration is copied as a line break.
std::u16string WithLineBreaks(std::u16string words) {
  for (std::size_t at = 0; (at = words.find(u'\r', at)) != std::u16string::npos;) {
    const bool spaceAfter = at + 1 < words.size() && words[at + 1] == u' ';
    words.replace(at, spaceAfter ? 2 : 1, at + 1 < words.size() ? u"\n" : u"");
  }
  return words;
}

std::u16string SelectedText(const TColumn& column) {
  if (column.kind == TextKindQuran) return SelectedArabic(column.viewer, {0}, CurrentVerse);
  int first = 0;
  int last = 0;
  if (!column.viewer.SelectedWords(first, last)) return {};
  const std::u16string words = WithLineBreaks(JoinWords(column.viewer.TextLayout.Words, first, last - first + 1));
  return words.empty() ? words : WithReference(words, CurrentVerse);
}

// A translation comes after its transliteration when the page shows that.
std::u16string WholeText(const TColumn& column) {
  if (column.kind == TextKindQuran) return CurrentArabicVerse();
  if (CurrentVerse >= column.lines.Count()) return {};
  std::u16string text = WithReference(column.lines[CurrentVerse], CurrentVerse);
  const std::u16string transliteration = TFormCompare::ShownTransliteration(CurrentVerse);
  if (column.kind == TextKindTranslation && !transliteration.empty()) text = transliteration + u'\n' + text;
  return text;
}

}  // namespace

std::u16string CopyText(const TFormQuran& page) {
  const std::u16string selected = SelectedArabic(page.PanelAyat, page.VerseWordOffsets(), SurahFirstVerse[CurrentSurah - 1]);
  return selected.empty() ? CurrentArabicVerse() : selected;
}

// The Arabic column first, then the other. When either column has a selection,
// only the selections are copied.
std::u16string CopyText(const TFormCompare& page) {
  const TColumn left{*page.pnlLeft, LeftTextKind, LeftTextLines};
  const TColumn right{*page.pnlRight, RightTextKind, RightTextLines};
  const bool arabicOnRight = LeftTextKind != TextKindQuran && RightTextKind == TextKindQuran;
  const TColumn* columns[] = {arabicOnRight ? &right : &left, arabicOnRight ? &left : &right};
  std::u16string selected;
  for (const TColumn* column : columns) AppendLine(selected, SelectedText(*column));
  if (!selected.empty()) return selected;
  std::u16string whole;
  for (const TColumn* column : columns) AppendLine(whole, WholeText(*column));
  return whole;
}

std::string CopiedReference(std::u16string_view text) {
  const std::size_t open = text.rfind(u"(QS ");
  const std::size_t close = open == std::u16string_view::npos ? open : text.find(u')', open);
  if (close == std::u16string_view::npos) return "";
  std::string reference;
  for (const char16_t c : text.substr(open + 1, close - open - 1)) reference += c < 0x80 ? static_cast<char>(c) : '?';
  return reference;
}

void CopyToClipboard(const std::u16string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

}  // namespace lumaqi
