#pragma once
// The Recitations window: the archive's own recitation, those installed for
// the user and those the web platform offers, a page of rows at a time, each
// with its style and whether it has word timing. The list of the platform's
// reciters is asked for when the window opens (kept a day); without it the
// window says why and still lists what is installed.
//
// A row is chosen with a click or Up and Down; Download fetches and installs
// the chosen reciter, with a progress bar on its row (bytes and files), and
// Cancel stops it (what arrived is kept for the next try). The downloads
// belong to the main window, so they go on after this window closes. Remove
// asks first: the button says so, and a second press removes. Use makes the
// chosen recitation the one recited and remembered; Enter does the same.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "controls/SDProgressBar.h"
#include "controls/SDSpeedButton.h"
#include "download/QuranApi.h"
#include "download/ReciterList.h"
#include "screens/ModalForm.h"
#include "screens/RecitationDownloads.h"

namespace lumaqi {

struct TRecitationEntry {
  enum class TKind { BuiltIn, Installed, Available };
  TKind kind = TKind::BuiltIn;
  std::string name;     // UTF-8: the installed name or the reciter's; "" for the archive's own
  std::optional<bool> wordTimings;  // unknown when the platform's list does not say
  std::string problem;  // an installed one that cannot be used: why
  TReciter reciter;     // an available one's
};

// Makes a recitation the one recited and remembered ("" the archive's own).
using TUseRecitation = std::function<void(const std::string& name)>;

class TFormRecitations : public TModalForm {
 public:
  // Centred on the main window when one is given.
  TFormRecitations(TRecitationDownloads& downloads, TUseRecitation use, QWidget* mainWindow = nullptr);

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  TLabel lblPage;
  TSDButton btnPrevPage;
  TSDButton btnNextPage;
  TLabel lblStatus;
  TSDButton btnDownload;
  TSDButton btnCancel;
  TSDButton btnRemove;
  TSDButton btnUse;

  struct TRow {
    explicit TRow(QWidget* parent) : btnName(parent), lblDetail(parent), barProgress(parent) {}
    TSDSpeedButton btnName;
    TLabel lblDetail;
    TSDProgressBar barProgress;
  };

  const std::vector<TRecitationEntry>& Entries() const { return entries_; }
  const std::vector<std::unique_ptr<TRow>>& Rows() const { return rows_; }
  // The chosen entry's index; the recitation in use is chosen when the window opens.
  int Selected() const { return selected_; }
  void Select(int index);
  int Page() const { return page_; }
  int PageCount() const;
  void ShowPage(int page);
  // The index of the named installed recitation, or of the reciter; -1 when not listed.
  int IndexOfInstalled(const std::string& name) const;
  int IndexOfReciter(int id) const;

  void Download();
  void CancelDownload();
  void Remove();
  void Use();

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildRows();
  void PlaceButtons();
  void ApplyLanguage();
  void LoadEntries();
  void OnListLoaded();
  void OnDownloadChanged(int reciterId);
  void ShowRows();
  void ShowRow(TRow& row, const TRecitationEntry& entry, bool chosen);
  void ShowActions();
  void ShowStatus();
  std::string DetailText(const TRecitationEntry& entry) const;
  std::string DownloadText(const TRecitationDownload& download) const;
  const TRecitationEntry* Chosen() const;
  void ForgetConfirmation();

  TRecitationDownloads& downloads_;
  TUseRecitation use_;
  QWidget* mainWindow_;
  TReciterList reciterList_;
  bool listAsked_ = false;
  std::vector<TRecitationEntry> entries_;
  std::vector<std::unique_ptr<TRow>> rows_;
  int selected_ = 0;
  int page_ = 0;
  std::string removeAsked_;  // the installed recitation Remove waits to be pressed again for
  std::string actionError_;  // what the last Remove said went wrong
};

}  // namespace lumaqi
