/*
 * Builds and drives the recitation chooser: a fixed set of skin-sized rows shows one page of
 * entries, and the selection, page and buttons are repainted together whenever something changes.
 * LoadEntries rebuilds the entry list from the archive, the installed folders and the reciter
 * list. Select and ShowPage set the selection and page, then call ShowRows, ShowActions and
 * ShowStatus to repaint. The shared TRecitationDownloads and the reciter list report back through
 * Qt signals, which reload or repaint. Remove needs two presses on the same entry, and
 * removeAsked_ holds that pending question until the selection moves or another action runs.
 */
#include "screens/FRecitations.h"

#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "controls/ButtonAccelerator.h"
#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/UserRecitations.h"
#include "import/InstalledRecitationsTool.h"
#include "platform/base/CodePage.h"
#include "platform/base/ErrorMessage.h"
#include "platform/base/Folders.h"
#include "platform/base/SysUtils.h"
#include "platform/qt/QtText.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"
#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

using TKind = TRecitationEntry::TKind;
using TOutcome = TRecitationDownload::TOutcome;
using TStage = TDownloadProgress::TStage;

std::string Text(const std::string& name) { return LanguageText("Recitations", name); }

// Names and messages are UTF-8; captions are the interface's 8-bit text.
std::string Shown(const std::string& utf8) { return Utf8ToAnsi(utf8); }

void DesignLabel(TLabel& label, TAlignment alignment) {
  label.Font().SetName(DialogFontName());
  label.SetAlignment(alignment);
  label.SetLayout(tlCenter);
}

void DesignButton(TSDButton& button, int left, int top, int width) {
  button.SetBounds(left, top, width, 25);
  button.SetSDRoundRectSize(20);
}

// A segment line is the audio name, the verse's start and end, then four
// fields per segment: more than one segment is word timing.
bool LineHasWordTiming(const std::string& line) { return std::count(line.begin(), line.end(), ';') >= 10; }

// Reads the folder's segment file line by line and stops at the first line with more than one
// segment; a file that cannot be opened makes getline fail at once, so the answer is false.
bool FolderHasWordTiming(const std::string& folder) {
  std::ifstream table(folder + kRecitationSegmentFile, std::ios::binary);
  for (std::string line; std::getline(table, line);)
    if (LineHasWordTiming(line)) return true;
  return false;
}

// Does the same test on the segment lines kept in the archive, for the built-in entry.
bool ArchiveHasWordTiming() {
  const TStringList lines = ArchiveSegmentLines();
  for (int i = 0; i < lines.Count(); ++i)
    if (LineHasWordTiming(lines[i])) return true;
  return false;
}

// Turns bytes into mebibytes with one decimal place; for example, 1572864 / 1048576 gives "1.5".
std::string Megabytes(std::int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
  return text;
}

}  // namespace

TFormRecitations::TFormRecitations(TRecitationDownloads& downloads, TUseRecitation use, QWidget* mainWindow)
    : TModalForm(mainWindow),
      bg(this),
      pnlCaption(&bg),
      btnClose(&bg),
      lblPage(&bg),
      btnPrevPage(&bg),
      btnNextPage(&bg),
      lblStatus(&bg),
      btnDownload(&bg),
      btnCancel(&bg),
      btnRemove(&bg),
      btnUse(&bg),
      downloads_(downloads),
      use_(std::move(use)),
      mainWindow_(mainWindow),
      reciterList_(QuranApiBase(), GetUserCacheFolder()) {
  // Rows are built before the loop below colours their bars, so the order of these calls matters.
  BuildRows();
  PlaceButtons();
  // The page buttons pass an unclamped page; ShowPage clamps it, so pressing past either end has
  // no effect.
  btnPrevPage.OnClick = [this] { ShowPage(page_ - 1); };
  btnNextPage.OnClick = [this] { ShowPage(page_ + 1); };
  btnDownload.OnClick = [this] { RunAction([this] { Download(); }); };
  btnCancel.OnClick = [this] { RunAction([this] { CancelDownload(); }); };
  btnRemove.OnClick = [this] { RunAction([this] { Remove(); }); };
  btnUse.OnClick = [this] { RunAction([this] { Use(); }); };
  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 80, 200);
  for (const auto& row : rows_) {
    row->barProgress.SetColor(SkinInteger("Recitations", "BarColor"));
    row->barProgress.SetBackColor(SkinInteger("Recitations", "BarBackColor"));
    row->barProgress.SetBorderColor(SkinInteger("Recitations", "BarBorderColor"));
  }
  // The window keeps the keys (the arrows, Enter) until Tab moves the focus onto a button.
  setFocusPolicy(Qt::StrongFocus);
  // The reciter list answers asynchronously, and each Finished signal rebuilds the entries so the
  // platform's reciters appear.
  connect(&reciterList_, &TReciterList::Finished, this, [this] { OnListLoaded(); });
  // Downloads belong to the caller, so a download started during an earlier opening still repaints
  // its row here.
  connect(&downloads_, &TRecitationDownloads::Changed, this, [this](int id) { OnDownloadChanged(id); });
}

// Each row is the recitation's name as a button of one group (the chosen one
// stays down) over a line of detail, with the download's bar at its right.
void TFormRecitations::BuildRows() {
  const int left = SkinInteger("Recitations", "RowLeft");
  const int top = SkinInteger("Recitations", "RowTop");
  const int height = SkinInteger("Recitations", "RowHeight");
  // At least one row is kept, because PageCount, Select and the row click all divide by
  // rows_.size().
  const int rows = std::max(1, SkinInteger("Recitations", "Rows"));
  const int nameHeight = SkinInteger("Recitations", "NameHeight");
  const int barWidth = SkinInteger("Recitations", "BarWidth");
  const int barHeight = SkinInteger("Recitations", "BarHeight");
  const int detailSize = SkinInteger("Recitations", "DetailFontSize");
  const TColor detailColor = SkinInteger("Recitations", "DetailFontColor");
  const int chosenDown = SkinInteger("Recitations", "ChosenBrgDown");
  // The rows span the dialog's client width, less the same margin on each side.
  const int width = kDialogClientSize - 2 * left;
  for (int index = 0; index < rows; ++index) {
    auto row = std::make_unique<TRow>(&bg);
    const int rowTop = top + index * height;
    row->btnName.SetBounds(left, rowTop, width, nameHeight);
    row->btnName.SetGroupIndex(1);
    row->btnName.SetRoundRectSize(12);
    row->btnName.Font().SetName(DialogFontName());
    row->btnName.Brightness().SetDown(chosenDown);
    // The entry index is computed at click time from the current page; with 5 rows, row 1 on page
    // 2 selects entry 11.
    row->btnName.OnClick = [this, index] { Select(page_ * static_cast<int>(rows_.size()) + index); };
    const int detailTop = rowTop + nameHeight;
    const int detailHeight = height - nameHeight - 2;
    DesignLabel(row->lblDetail, taLeftJustify);
    row->lblDetail.SetBounds(left + 6, detailTop, width - 6, detailHeight);
    row->lblDetail.Font().SetSize(detailSize);
    row->lblDetail.Font().SetColor(detailColor);
    // The bar lines up with the right edge of the name button and is centred in the detail strip's
    // height.
    row->barProgress.SetBounds(left + width - barWidth, detailTop + (detailHeight - barHeight) / 2, barWidth, barHeight);
    // Stays hidden until ShowRow finds a running download for the row's reciter.
    row->barProgress.hide();
    rows_.push_back(std::move(row));
  }
  // The page controls and the status line sit 26 pixels below the last row.
  const int below = top + rows * height + 26;
  btnPrevPage.SetBounds(left, below, 30, 22);
  btnNextPage.SetBounds(kDialogClientSize - left - 30, below, 30, 22);
  lblPage.SetBounds(left + 36, below, kDialogClientSize - 2 * (left + 36), 22);
  DesignLabel(lblPage, taCenter);
  btnPrevPage.SetSDRoundRectSize(20);
  btnPrevPage.SetCaption("<");
  btnNextPage.SetSDRoundRectSize(20);
  btnNextPage.SetCaption(">");
  DesignLabel(lblStatus, taCenter);
  lblStatus.SetWordWrap(true);
  lblStatus.SetBounds(left, below + 24, width, 32);
  lblStatus.Font().SetSize(detailSize);
  lblStatus.Font().SetColor(detailColor);
}

void TFormRecitations::PlaceButtons() {
  const int width = 76;
  const int gap = 8;
  // Centres four 76-pixel buttons with 8-pixel gaps, 328 pixels in all, within the client width.
  const int left = (kDialogClientSize - 4 * width - 3 * gap) / 2;
  TSDButton* const buttons[] = {&btnDownload, &btnCancel, &btnRemove, &btnUse};
  for (int i = 0; i < 4; ++i) DesignButton(*buttons[i], left + i * (width + gap), 318, width);
}

void TFormRecitations::ApplyLanguage() {
  pnlCaption.SetCaption(Text("Title"));
  btnDownload.SetCaption(Text("Download"));
  btnCancel.SetCaption(Text("Cancel"));
  btnUse.SetCaption(Text("Use"));
  btnPrevPage.setAccessibleName(AnsiToQString(Text("Prev Page")));
  btnNextPage.setAccessibleName(AnsiToQString(Text("Next Page")));
  btnClose.setAccessibleName(AnsiToQString(LanguageText("Main", "Close")));
}

// The list is asked for once per opening of the window; the reciter list
// answers from its day-old cache without the network.
void TFormRecitations::FormShow() {
  // LoadEntries must come before Select, which clamps against entries_. When no installed entry
  // matches RecitationName, max turns -1 into 0, the built-in entry.
  ApplyLanguage();
  LoadEntries();
  Select(std::max(0, IndexOfInstalled(RecitationName)));
  // listAsked_ is never reset, so later showings of the same window reuse what the list already
  // holds.
  if (!listAsked_) {
    listAsked_ = true;
    reciterList_.Load();
  }
  ShowStatus();
  setFocus(Qt::OtherFocusReason);
  // Centres this window on the main window's frame.
  if (mainWindow_ != nullptr) move(mainWindow_->frameGeometry().center() - rect().center());
}

// The archive's own, the installed ones and the platform's reciters, in that
// order; the chosen entry stays chosen when the list changes under it.
void TFormRecitations::LoadEntries() {
  // The chosen entry is copied before clear(), because Chosen() points into entries_.
  const TRecitationEntry* chosen = Chosen();
  const std::optional<TRecitationEntry> before = chosen ? std::optional(*chosen) : std::nullopt;
  entries_.clear();
  // The built-in entry is always first, so entries_ is never empty after this call; Select's clamp
  // depends on that.
  entries_.push_back({TKind::BuiltIn, "", ArchiveHasWordTiming(), "", {}});
  for (const TInstalledRecitation& installed : ListInstalledRecitations(GetUserDataFolder()))
    entries_.push_back({TKind::Installed, installed.Name, FolderHasWordTiming(installed.Folder), installed.Problem, {}});
  // Platform reciters are listed only once the list has loaded; until then only local entries are
  // shown.
  if (reciterList_.Loaded()) {
    for (const TReciter& reciter : reciterList_.Reciters())
      entries_.push_back({TKind::Available, reciter.name, reciter.wordTimings, "", reciter});
  }
  // A built-in entry that was chosen stays at 0. An installed entry or reciter that has
  // disappeared gives -1, which falls back to 0.
  int index = 0;
  if (before) {
    if (before->kind == TKind::Installed) index = IndexOfInstalled(before->name);
    if (before->kind == TKind::Available) index = IndexOfReciter(before->reciter.id);
  }
  selected_ = std::max(0, index);
}

int TFormRecitations::IndexOfInstalled(const std::string& name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].kind == TKind::Installed && SameText(entries_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int TFormRecitations::IndexOfReciter(int id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].kind == TKind::Available && entries_[i].reciter.id == id) return static_cast<int>(i);
  return -1;
}

// Returns null while selected_ is outside entries_, as before the first LoadEntries, when entries_
// is still empty.
const TRecitationEntry* TFormRecitations::Chosen() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[selected_];
}

void TFormRecitations::OnListLoaded() {
  // Select re-clamps the kept index and repaints. It also drops any pending Remove question and
  // error.
  LoadEntries();
  Select(selected_);
}

// An install that finished adds its recitation to the installed ones.
void TFormRecitations::OnDownloadChanged(int reciterId) {
  // Only a finished install changes the list; progress and other outcomes just repaint the rows,
  // buttons and status.
  const TRecitationDownload* download = downloads_.Find(reciterId);
  if (download != nullptr && download->Outcome() == TOutcome::Installed) {
    LoadEntries();
    ShowPage(page_);
    return;
  }
  ShowRows();
  ShowActions();
  ShowStatus();
}

int TFormRecitations::PageCount() const {
  const int rows = static_cast<int>(rows_.size());
  // Rounds up with at least one page; for example, 12 entries on 5 rows gives (12 + 4) / 5 = 3.
  return std::max(1, (static_cast<int>(entries_.size()) + rows - 1) / rows);
}

void TFormRecitations::Select(int index) {
  // Needs entries_ to be non-empty, since an empty list would clamp to the range 0 to -1.
  selected_ = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
  ForgetConfirmation();
  actionError_.clear();
  // Shows the page that holds the selection; entry 11 on 5 rows is page 2.
  ShowPage(selected_ / static_cast<int>(rows_.size()));
}

// The page is kept within the first and the last.
void TFormRecitations::ShowPage(int page) {
  page_ = std::clamp(page, 0, PageCount() - 1);
  // Fills %1 with the one-based page number and %2 with the page count.
  lblPage.SetCaption(FillMark(FillMark(Text("Page"), "%1", std::to_string(page_ + 1)), "%2", std::to_string(PageCount())));
  btnPrevPage.SetEnabled(page_ > 0);
  btnNextPage.SetEnabled(page_ + 1 < PageCount());
  ShowRows();
  ShowActions();
  ShowStatus();
}

void TFormRecitations::ShowRows() {
  const int count = static_cast<int>(rows_.size());
  for (int row = 0; row < count; ++row) {
    // Rows past the last entry on the final page hide their name, detail and bar.
    const int index = page_ * count + row;
    const bool shown = index < static_cast<int>(entries_.size());
    rows_[row]->btnName.SetVisible(shown);
    rows_[row]->lblDetail.SetVisible(shown);
    if (shown) {
      ShowRow(*rows_[row], entries_[index], index == selected_);
    } else {
      rows_[row]->barProgress.hide();
    }
  }
}

void TFormRecitations::ShowRow(TRow& row, const TRecitationEntry& entry, bool chosen) {
  const std::string name = entry.kind == TKind::BuiltIn ? LanguageText("Main", "Built-in Recitation") : Shown(entry.name);
  // A reciter with no name is shown by its id, for example "#7".
  row.btnName.SetCaption(CaptionShownAsItIs(name.empty() ? "#" + std::to_string(entry.reciter.id) : name));
  row.btnName.SetDown(chosen);
  row.lblDetail.SetCaption(DetailText(entry));
  const TRecitationDownload* download =
      entry.kind == TKind::Available ? downloads_.Find(entry.reciter.id) : nullptr;
  // Only a running download shows the bar; a finished, failed or cancelled one appears only as
  // detail text.
  const bool fetching = download != nullptr && download->Outcome() == TOutcome::Running;
  row.barProgress.SetVisible(fetching);
  // The detail takes the bar's room while there is no bar.
  const int detailRight = fetching ? row.barProgress.x() - 6 : row.btnName.x() + row.btnName.width();
  row.lblDetail.resize(detailRight - row.lblDetail.x(), row.lblDetail.height());
  if (!fetching) return;
  const TDownloadProgress& progress = download->Progress();
  row.barProgress.SetProgress(progress.bytesDone, progress.bytesTotal);
  row.barProgress.SetCaption(DownloadText(*download));
}

// "Murattal, word timing", "installed, no word timing, in use", or how the download goes.
std::string TFormRecitations::DetailText(const TRecitationEntry& entry) const {
  // Any download record for an available reciter, whether running or ended, replaces the usual
  // detail.
  if (entry.kind == TKind::Available) {
    if (const TRecitationDownload* download = downloads_.Find(entry.reciter.id)) return DownloadText(*download);
  }
  std::vector<std::string> parts;
  if (entry.kind == TKind::BuiltIn) parts.push_back(Text("In Program"));
  if (entry.kind == TKind::Installed) parts.push_back(Text(entry.problem.empty() ? "Installed" : "Unusable"));
  if (entry.kind == TKind::Available && !entry.reciter.style.empty()) parts.push_back(Shown(entry.reciter.style));
  // wordTimings has three states: unset means the platform did not say, otherwise it is true or
  // false.
  parts.push_back(Text(!entry.wordTimings ? "Word Timing Unknown" : *entry.wordTimings ? "Word Timing" : "No Word Timing"));
  // The built-in entry is in use when RecitationName is empty; an installed entry is in use when
  // its name matches RecitationName.
  const bool inUse = (entry.kind == TKind::BuiltIn && RecitationName.empty()) ||
                     (entry.kind == TKind::Installed && SameText(entry.name, RecitationName));
  if (inUse) parts.push_back(Text("In Use"));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// "12/38 files, 4.1 of 9.0 MB" while it fetches; how it ended afterwards.
std::string TFormRecitations::DownloadText(const TRecitationDownload& download) const {
  switch (download.Outcome()) {
    case TOutcome::Installed: return Text("Downloaded");
    case TOutcome::Failed: return Text("Download Failed");
    case TOutcome::Cancelled: return Text("Download Cancelled");
    case TOutcome::Running: break;
  }
  const TDownloadProgress& progress = download.Progress();
  // During installing, the byte and file counts are left out.
  if (progress.stage == TStage::Installing) return Text("Installing");
  std::string text = FillMark(FillMark(Text("Files"), "%1", std::to_string(progress.filesDone)), "%2",
                              std::to_string(progress.filesTotal));
  return text + ", " + FillMark(FillMark(Text("Megabytes"), "%1", Megabytes(progress.bytesDone)), "%2",
                                Megabytes(progress.bytesTotal));
}

// Each button is there for what the chosen row allows.
void TFormRecitations::ShowActions() {
  const TRecitationEntry* entry = Chosen();
  const bool available = entry != nullptr && entry->kind == TKind::Available;
  const bool installed = entry != nullptr && entry->kind == TKind::Installed;
  // Download is disabled while that reciter is running, so one reciter cannot be started twice
  // from here.
  const bool running = available && downloads_.Running(entry->reciter.id);
  btnDownload.SetEnabled(available && !running);
  btnCancel.SetEnabled(running);
  btnRemove.SetEnabled(installed);
  // Use is allowed for the built-in entry and for installed entries that have no problem, never
  // for available reciters.
  btnUse.SetEnabled(entry != nullptr && !available && entry->problem.empty());
  // The caption shows whether the next press confirms the removal.
  btnRemove.SetCaption(Text(removeAsked_.empty() ? "Remove" : "Confirm Remove"));
}

// The question of Remove, else what went wrong with the chosen row, else how the list of reciters stands.
void TFormRecitations::ShowStatus() {
  const TRecitationEntry* entry = Chosen();
  const TRecitationDownload* download =
      entry != nullptr && entry->kind == TKind::Available ? downloads_.Find(entry->reciter.id) : nullptr;
  std::string status;
  if (!removeAsked_.empty()) {
    status = FillMark(Text("Remove Question"), "%1", Shown(removeAsked_));
  } else if (!actionError_.empty()) {
    status = Shown(actionError_);
  } else if (entry != nullptr && !entry->problem.empty()) {
    status = Shown(entry->problem);
  } else if (download != nullptr && download->Outcome() == TOutcome::Failed) {
    status = Shown(download->Error());
  } else if (!reciterList_.Error().empty()) {
    status = Text("List Not Fetched") + " " + Shown(reciterList_.Error());
  } else if (!reciterList_.Loaded()) {
    status = Text("Fetching List");
  }
  // When no case applies, the status becomes empty and the label is cleared.
  lblStatus.SetCaption(status);
}

void TFormRecitations::ForgetConfirmation() {
  // Nothing changes when no question is pending. Otherwise only the button caption is refreshed,
  // and callers repaint the status.
  if (removeAsked_.empty()) return;
  removeAsked_.clear();
  ShowActions();
}

void TFormRecitations::Download() {
  const TRecitationEntry* entry = Chosen();
  if (entry == nullptr || entry->kind != TKind::Available) return;
  ForgetConfirmation();
  // Repaints at once, so the row shows its bar without waiting for a Changed signal.
  downloads_.Start(entry->reciter);
  OnDownloadChanged(entry->reciter.id);
}

void TFormRecitations::CancelDownload() {
  const TRecitationEntry* entry = Chosen();
  if (entry == nullptr || entry->kind != TKind::Available) return;
  // Nothing is repainted here; the row changes when the downloads report back.
  downloads_.Cancel(entry->reciter.id);
}

// The first press asks, the second removes. The recitation in use gives way
// to the archive's own first, so the player never recites from a removed folder.
void TFormRecitations::Remove() {
  const TRecitationEntry* entry = Chosen();
  if (entry == nullptr || entry->kind != TKind::Installed) return;
  // A first press, or a press after choosing a different installed entry, records the name and
  // asks.
  if (!SameText(removeAsked_, entry->name)) {
    removeAsked_ = entry->name;
    ShowActions();
    ShowStatus();
    return;
  }
  // The name is copied because entry points into entries_, which LoadEntries rebuilds below.
  const std::string name = entry->name;
  removeAsked_.clear();
  if (SameText(name, RecitationName)) use_("");
  try {
    RemoveInstalledRecitation(GetUserDataFolder(), name);
  } catch (const std::exception& error) {
    // A failed removal is reported in the status line instead of being thrown out of the action.
    actionError_ = MessageOf(error);
  }
  // The removed entry is gone from the list, so the selection falls back to index 0, the built-in
  // entry.
  LoadEntries();
  // Select clears actionError_, so the error is saved around it and put back for ShowStatus.
  const std::string error = actionError_;
  Select(selected_);
  actionError_ = error;
  ShowStatus();
}

void TFormRecitations::Use() {
  const TRecitationEntry* entry = Chosen();
  if (entry == nullptr || entry->kind == TKind::Available || !entry->problem.empty()) return;
  ForgetConfirmation();
  // The built-in entry's name is "", which asks use_ for the archive's own recitation.
  use_(entry->name);
  // Repainting the rows moves the "In Use" mark to the new entry.
  ShowRows();
}

void TFormRecitations::keyPressEvent(QKeyEvent* event) {
  const int rows = static_cast<int>(rows_.size());
  switch (event->key()) {
    // Select clamps, so the keys stop at either end without wrapping. With 5 rows, PageUp from
    // entry 2 gives -3, which becomes 0.
    case Qt::Key_Up: Select(selected_ - 1); return;
    case Qt::Key_Down: Select(selected_ + 1); return;
    case Qt::Key_PageUp: Select(selected_ - rows); return;
    case Qt::Key_PageDown: Select(selected_ + rows); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: RunAction([this] { Use(); }); return;
    default: TModalForm::keyPressEvent(event);
  }
}

}  // namespace lumaqi
