#pragma once
// The help window: every key and mouse action of the main window with what it
// does, a page of rows at a time on the skinned window background. The arrow
// keys, Page Up and Page Down and the two page buttons turn the pages; Enter,
// Esc, the OK button and the close button close it.
#include <memory>
#include <string>
#include <vector>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "screens/KeyHelp.h"
#include "screens/ModalForm.h"

namespace lumaqi {

class TFormHelp : public TModalForm {
 public:
  // Centred on the main window when one is given.
  explicit TFormHelp(QWidget* mainWindow = nullptr);

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  TLabel lblPage;
  TSDButton btnPrevPage;
  TSDButton btnNextPage;
  TSDButton btnOK;

  int PageCount() const;
  int Page() const { return page_; }
  void ShowPage(int page);
  // The key and action labels of the rows on the page, blank below its last entry.
  const std::vector<std::unique_ptr<TLabel>>& KeyLabels() const { return keyLabels_; }
  const std::vector<std::unique_ptr<TLabel>>& ActionLabels() const { return actionLabels_; }

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildRows();

  QWidget* mainWindow_;
  std::vector<TKeyHelpEntry> entries_;
  std::vector<std::unique_ptr<TLabel>> keyLabels_;
  std::vector<std::unique_ptr<TLabel>> actionLabels_;
  int page_ = 0;
};

}  // namespace lumaqi
