#include "screens/FAppMain.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWheelEvent>
#include <array>
#include <fstream>
#include <iterator>
#include <utility>

#include "controls/ButtonAccelerator.h"
#include "core/MemorizationSettings.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "platform/base/CodePage.h"
#include "platform/qt/Notify.h"
#include "platform/qt/QtText.h"
#include "screens/ArchivePicture.h"
#include "screens/CopyText.h"
#include "screens/FAbout.h"
#include "screens/FCompare.h"
#include "screens/FMemorize.h"
#include "screens/FProgrammer.h"
#include "screens/FQuran.h"
#include "screens/MemorizationStatus.h"
#include "screens/FReview.h"
#include "screens/MessageBox.h"
#include "screens/RecitationChoice.h"
#include "screens/ScreenCursor.h"
#include "screens/UserProgress.h"
#include "screens/SpanRepeat.h"
#include "screens/WindowPlacement.h"
#include "screens/Zoom.h"
#include "text/AccessibleTextViewer.h"

namespace lumaqi {

namespace {

// A button picture of the archive, loaded in place so the number of glyphs stays.
void LoadGlyphEntry(TSDCustomButton& button, const std::string& entryName) {
  TBitmap picture;
  ReadArchivePicture(picture, entryName);
  button.LoadGlyph(picture);
}

// A speed button's design values.
void DesignButton(TSDSpeedButton& button, TRect bounds, int roundRectSize, const char* caption = "",
                  const char* hint = "", bool flat = false) {
  button.SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  button.SetRoundRectSize(roundRectSize);
  button.SetCaption(caption);
  button.SetHint(hint);
  button.SetFlat(flat);
}

// The same text names a picture button for screen readers and shows as its tooltip.
void NameButton(TControl& button, const std::string& text) {
  button.SetHint(text);
  button.setAccessibleName(AnsiToQString(text));
}

// How long a notice stays in the caption bar.
constexpr int kCaptionNoticeMs = 3000;

// Room the recitation button's rounded ends leave free of its caption, in pixels.
constexpr int kRecitationCaptionMargin = 16;

}  // namespace

TFormAppMain::TFormAppMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      Bg(this),
      btnClose(&Bg),
      Board(&Bg),
      btnExit(&Bg),
      btnAbout(&Bg),
      btnplay(&Bg),
      btnStop(&Bg),
      btnMode(&Bg),
      btnNextSurah(&Bg),
      btnPrevSurah(&Bg),
      btnPrevLine(&Bg),
      btnNextLine(&Bg),
      pnlCaption(&Bg),
      btnPlayMode(&Bg),
      btnRecitation(&Bg),
      btnMemorize(&Bg),
      lblMemorization(&Bg),
      recitation_(Reciter, *this, ShowMessageBox),
      sleep_(recitation_, Reciter) {
  BuildDesign();
  RunAction([this] { FormCreate(); });
  qApp->installEventFilter(this);
}

TFormAppMain::~TFormAppMain() {
  if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
  DeleteFontFile();
}

void TFormAppMain::BuildDesign() {
  setWindowTitle(ApplicationTitle);
  setAttribute(Qt::WA_OpaquePaintEvent);  // Bg paints every pixel
  SetMinimumWindowSize(*this);
  resize(MainDesignWidth, MainDesignHeight);

  Bg.SetAlign(alClient);
  Bg.Border().HideAllSides();
  Bg.OnClick = [this] { RunAction([this] { BgClick(); }); };

  btnClose.SetBounds(778, 3, 17, 17);
  btnClose.SetGlyphNumber(2);
  btnClose.SetTransparentColor(clNone);
  btnClose.hide();
  btnClose.OnClick = [this] { CloseBtnClick(); };

  Board.SetBounds(14, 32, 772, 430);
  Board.SetBrightness(0);

  DesignButton(btnExit, Bounds(676, 488, 85, 49), 80, "Exit");
  btnExit.OnClick = [this] { CloseBtnClick(); };
  DesignButton(btnAbout, Bounds(584, 488, 85, 49), 80, "About");
  btnAbout.OnClick = [this] { RunAction([this] { btnAboutClick(); }); };
  DesignButton(btnplay, Bounds(337, 527, 26, 26), 80);
  btnplay.OnClick = [this] { RunAction([this] { btnPlayClick(); }); };
  DesignButton(btnStop, Bounds(438, 527, 26, 26), 80);
  btnStop.SetEnabled(false);
  btnStop.OnClick = [this] { RunAction([this] { btnStopClick(); }); };
  DesignButton(btnMode, Bounds(390, 498, 20, 20), 60, "", "Ubah Mode");
  btnMode.OnClick = [this] { RunAction([this] { btnModeClick(); }); };
  DesignButton(btnNextSurah, Bounds(374, 501, 14, 14), 20, "<-", "Surat Berikutnya", true);
  btnNextSurah.OnClick = [this] { RunAction([this] { btnNextSurahClick(); }); };
  DesignButton(btnPrevSurah, Bounds(412, 501, 14, 14), 20, "->", "Surat Sebelumnya", true);
  btnPrevSurah.OnClick = [this] { RunAction([this] { btnPrevSurahClick(); }); };
  DesignButton(btnPrevLine, Bounds(393, 482, 14, 14), 20, "/\\", "Ayat Sebelumnya");
  btnPrevLine.OnClick = [this] { RunAction([this] { btnPrevLineClick(); }); };
  btnPrevLine.OnMouseDown = [this](TMouseButton, TShiftState shift, int, int) {
    RunAction([&] { LineButtonDown(false, shift); });
  };
  btnPrevLine.OnMouseUp = [this](TMouseButton, TShiftState, int, int) { btnLineMouseUp(); };
  DesignButton(btnNextLine, Bounds(393, 521, 14, 14), 20, "\\/", "Ayat Berikutnya", true);
  btnNextLine.OnClick = [this] { RunAction([this] { btnNextLineClick(); }); };
  btnNextLine.OnMouseDown = [this](TMouseButton, TShiftState shift, int, int) {
    RunAction([&] { LineButtonDown(true, shift); });
  };
  btnNextLine.OnMouseUp = [this](TMouseButton, TShiftState, int, int) { btnLineMouseUp(); };

  pnlCaption.SetBounds(110, 0, 580, 22);
  pnlCaption.SetCaption("Dezer Aduvid");
  pnlCaption.Border().HideAllSides();

  DesignButton(btnPlayMode, Bounds(389, 549, 23, 14), 16, "", "Pembacaan Berlanjut", true);
  btnPlayMode.OnClick = [this] { RunAction([this] { btnPlayModeClick(); }); };
  DesignButton(btnMemorize, Bounds(492, 488, 85, 49), 80, "Hafalan");
  btnMemorize.OnClick = [this] { RunAction([this] { btnMemorizeClick(); }); };

  DesignButton(btnRecitation, Bounds(200, 503, 126, 22), 40);
  btnRecitation.OnClick = [this] { RunAction([this] { btnRecitationClick(); }); };
  btnRecitation.OnMouseUp = [this](TMouseButton button, TShiftState, int, int) {
    if (button == mbRight) RunAction([this] { OpenRecitations(); });
  };

  captionNoticeTimer_.setSingleShot(true);
  connect(&captionNoticeTimer_, &QTimer::timeout, this, [this] { ShowTitle(); });
  ShowTimer.setInterval(500);
  connect(&sleepTick_, &QTimer::timeout, this, [this] {
    RunAction([this] { sleep_.Step(); });
    if (sleep_.Choice() == kSleepOff) sleepTick_.stop();  // it has done its work
  });
  connect(&ShowTimer, &QTimer::timeout, this, [this] { RunAction([this] { ShowTimerTimer(); }); });
  Reciter.OnNotify = [this] { recitation_.ReciterNotify(); };
}

// The font and the memorization aids come before the skin and do not depend on
// it: a bad skin value or picture leaves the text readable and the aids in force.
void TFormAppMain::FormCreate() {
  FirstShow = true;
  recitation_.SetContinuousPlay(true);
  Reciter.SetNotify(true);
  RegisterFont();
  btnplay.SetEnabled(SegmentsLoaded);
  // The program refuses to start with a bad value of its own folder, so this
  // only fails for windows built without that check; the user's file never
  // refuses: its bad values fall back.
  RunAction([this] { recitation_.SetSettings(ReadMemorizationSettings(AppFolder)); });
  if (const auto problem = UseRememberedRecitation()) ShowNotice(*problem);
  hiding_.SetMode(ReadUserHideMode());
  hiding_.OnChange = [this] {
    for (TUnizeTextViewer* viewer : Viewers()) viewer->Invalidate();
  };
  ApplySkin();
}

void TFormAppMain::ApplySkin() {
  resize(SkinInteger("Main", "ClientWidth"), height());
  resize(width(), SkinInteger("Main", "ClientHeight"));
  setFixedSize(size());
  PlaceOnWorkArea();
  // A picture that fails is reported by its entry's name and leaves its
  // control plain; the skin goes on with the rest.
  RunAction([this] { ReadArchiveBackground(Bg, "Background.jpg"); });
  if (SkinInteger("Main", "ShowBtnClose") != 0) {
    btnClose.show();
    // Straight into the strip, so the transparent colour keeps its design value.
    RunAction([this] { ReadArchivePicture(btnClose.Glyph(), "MainClose.bmp"); });
    SkinBounds(btnClose, "Main.BtnClose");
    btnClose.update();
  } else {
    btnClose.hide();
  }
  RunAction([this] { SetModeGlyph(FirstShow || QuranShowing()); });
  RunAction([this] { LoadGlyphEntry(btnStop, "Stop.bmp"); });
  RunAction([this] { ReadArchivePicture(playPicture_, "Play.bmp"); });
  RunAction([this] { ReadArchivePicture(pausePicture_, "Pause.bmp"); });
  playGlyphShown_ = -1;
  SetPlayGlyph(!recitation_.IsRunning());
  RunAction([this] { SetPlayModeGlyph(recitation_.ContinuousPlay()); });
  const TColor rgb = ColorToRGB(MainColor);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
  setPalette(colours);
  Bg.SetColor(MainColor);
  SkinControl(pnlCaption, "Main.PnlCaption");
  SkinBounds(Board, "Main.Board");
  const std::pair<TSDSpeedButton*, const char*> buttons[] = {
      {&btnAbout, "Main.BtnAbout"},         {&btnExit, "Main.BtnExit"},         {&btnPrevLine, "Main.BtnPrevLine"},
      {&btnNextLine, "Main.BtnNextLine"},   {&btnPrevSurah, "Main.BtnPrevSurah"}, {&btnNextSurah, "Main.BtnNextSurah"},
      {&btnMode, "Main.BtnMode"},           {&btnplay, "Main.BtnPlay"},         {&btnStop, "Main.BtnStop"},
      {&btnPlayMode, "Main.BtnPlayMode"},   {&btnRecitation, "Main.BtnRecitation"},
      {&btnMemorize, "Main.BtnMemorize"}};
  for (const auto& [button, prefix] : buttons) SkinSpeedButton(*button, prefix);
  SkinControl(lblMemorization, "Main.LblMemorization");
}

// Centred on the desktop area that task bars leave free; a window larger than
// that area starts at its top-left corner.
void TFormAppMain::PlaceOnWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  KeepOnScreen(*this);
}

// Qt is handed the font's bytes, not its path: a folder name need not be
// UTF-8 (a Latin-1 home folder is legal), and Qt takes every path as UTF-8.
void TFormAppMain::RegisterFont() {
  std::ifstream file(UserDataFolder + FontFileName, std::ios::binary);
  const std::string font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  fontId_ = QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(font));
}

void TFormAppMain::SetPages(TFormQuran* quran, TFormCompare* compare) {
  formQuran_ = quran;
  formCompare_ = compare;
  btnMode.SetEnabled(formCompare_ != nullptr);
  if (formQuran_ == nullptr) return;
  formQuran_->OnError = ShowMessageBox;
  formQuran_->SetMarkedRange(recitation_.Settings().Range);
  formQuran_->SetHiding(hiding_);
  if (formCompare_ != nullptr) formCompare_->SetHiding(hiding_);
  DescribeHiding();
}

bool TFormAppMain::QuranShowing() const {
  return formQuran_ != nullptr && formQuran_->parentWidget() == &Board && !formQuran_->isHidden();
}

bool TFormAppMain::CompareShowing() const {
  return formCompare_ != nullptr && formCompare_->parentWidget() == &Board && !formCompare_->isHidden();
}

TPage* TFormAppMain::PageOnShow() const {
  if (QuranShowing()) return formQuran_;
  if (CompareShowing()) return formCompare_;
  return nullptr;
}

void TFormAppMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored from the task bar is shown by the window system: no show of ours.
  if (!event->spontaneous()) RunAction([this] { FormShow(); });
}

void TFormAppMain::FormShow() {
  ApplyLanguage();
  if (!FirstShow) return;
  FirstShow = false;
  SetTabOrder();
  setFocus(Qt::OtherFocusReason);
  ShowQuranPage();
  SetDefaultCursor();
}

// Tab goes from the recitation's buttons over the navigation to About, Exit and
// the close button.
void TFormAppMain::SetTabOrder() {
  // The window itself is a stop too: between the last button and the first,
  // where its own keyboard map is back.
  setFocusPolicy(Qt::TabFocus);
  QWidget* const order[] = {&btnplay,      &btnStop,      &btnPlayMode, &btnRecitation, &btnPrevLine, &btnNextLine,
                            &btnNextSurah, &btnMode,      &btnPrevSurah, &btnMemorize,   &btnAbout,    &btnExit,
                            &btnClose};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFormAppMain::ApplyLanguage() {
  ShowTitle();
  btnAbout.SetCaption(LanguageText("Main", "About"));
  btnExit.SetCaption(LanguageText("Main", "Exit"));
  SetLineHints();
  btnPrevSurah.SetHint(LanguageText("Main", "Prev Chapter"));
  btnNextSurah.SetHint(LanguageText("Main", "Next Chapter"));
  btnMemorize.SetCaption(LanguageText("Main", "Memorize"));
  ShowRecitationName();
  NamePictureButtons();
  ShowMemorizationStatus();
}

void TFormAppMain::ShowTitle() {
  captionNoticeTimer_.stop();
  pnlCaption.SetCaption(SkinText("Main", "ShowCaption") == "0" ? "" : LanguageText("Main", "Title"));
}

// A short notice takes the caption bar's place for a few seconds.
void TFormAppMain::ShowCaptionNotice(const std::string& text) {
  pnlCaption.SetCaption(CaptionShownAsItIs(text));
  captionNoticeTimer_.start(kCaptionNoticeMs);
}

void TFormAppMain::NamePictureButtons() {
  NameButton(btnplay, LanguageText("Main", playGlyphShown_ == 0 ? "Pause" : "Play"));
  NameButton(btnStop, LanguageText("Main", "Stop"));
  NameButton(btnClose, LanguageText("Main", "Close"));
  SetPlayModeHint(recitation_.ContinuousPlay());
}

// The line buttons step rows on the Arabic page and verses on the translation
// page; the mode button names the page it switches to.
void TFormAppMain::SetLineHints() {
  const bool verses = CompareShowing();
  btnPrevLine.SetHint(LanguageText("Main", verses ? "Prev Verse" : "Prev Line"));
  btnNextLine.SetHint(LanguageText("Main", verses ? "Next Verse" : "Next Line"));
  btnMode.SetHint(LanguageText("Main", verses ? "Show Arabic" : "Show Translation"));
}

void TFormAppMain::SetPlayModeHint(bool continuous) {
  NameButton(btnPlayMode, LanguageText("Main", continuous ? "Continuous On" : "Continuous Off"));
}

// The recitation changes the picture at every verse: both are kept from the skin.
void TFormAppMain::SetPlayGlyph(bool showPlay) {
  listening_.SetRunning(!showPlay);
  if (!StoreIfChanged(playGlyphShown_, int{showPlay})) return;
  btnplay.LoadGlyph(showPlay ? playPicture_ : pausePicture_);
  NameButton(btnplay, LanguageText("Main", showPlay ? "Play" : "Pause"));
}

void TFormAppMain::SetPlayModeGlyph(bool continuous) {
  LoadGlyphEntry(btnPlayMode, continuous ? "PlayMultiple.bmp" : "PlaySingle.bmp");
}

// The mode button's picture names the page on show.
void TFormAppMain::SetModeGlyph(bool quran) { LoadGlyphEntry(btnMode, quran ? "Quran.bmp" : "Translate.bmp"); }

void TFormAppMain::ShowQuranPage() {
  if (CompareShowing()) formCompare_->hide();
  if (formQuran_ == nullptr) return;
  if (formQuran_->parentWidget() != &Board) formQuran_->setParent(&Board);
  formQuran_->show();
  formQuran_->FormShow();
}

void TFormAppMain::ShowComparePage() {
  if (QuranShowing()) formQuran_->hide();
  if (formCompare_ == nullptr) return;
  if (formCompare_->parentWidget() != &Board) formCompare_->setParent(&Board);
  formCompare_->show();
}

void TFormAppMain::BgClick() {
  if (QuranShowing() && !IsPlaying()) formQuran_->PanelAyat.ClearSelection(true);
}

void TFormAppMain::btnAboutClick() {
  TFormAbout about(this);
  about.ShowModal();
}

void TFormAppMain::OpenCredits() {
  TFormProgrammer credits(this);
  credits.ShowModal();
}

// Recitation goes on across the switch. The hints and the picture follow the
// page also when it cannot show the current verse.
void TFormAppMain::btnModeClick() {
  const bool toCompare = QuranShowing();
  RunAction([&] { toCompare ? ShowComparePage() : ShowQuranPage(); });
  SetLineHints();
  SetModeGlyph(!toCompare);
}

void TFormAppMain::ShowTranslationPage() {
  if (QuranShowing() && formCompare_ != nullptr) btnModeClick();
}

void TFormAppMain::btnNextSurahClick() {
  TBusyCursor busy;
  StopIfPlaying();
  if (TPage* page = PageOnShow()) page->NextSurah();
}

void TFormAppMain::btnPrevSurahClick() {
  TBusyCursor busy;
  StopIfPlaying();
  if (TPage* page = PageOnShow()) page->PrevSurah();
}

void TFormAppMain::btnPrevLineClick() {
  if (TPage* page = PageOnShow()) page->PrevLine();
}

void TFormAppMain::btnNextLineClick() {
  if (TPage* page = PageOnShow()) page->NextLine();
}

// A press that the key table answers (Ctrl: the surah's start or end) does
// only that; otherwise holding the
// button steps once after 500 ms and then every 100 ms. The click that follows
// the release makes one more step.
void TFormAppMain::LineButtonDown(bool next, TShiftState shift) {
  if (FormKeyDown(next ? kClickLineDown : kClickLineUp, KeyboardModifiersOf(shift))) return;
  LineRepeatDown = next;
  ShowTimer.start(500);
}

void TFormAppMain::btnLineMouseUp() { ShowTimer.stop(); }

void TFormAppMain::ShowTimerTimer() {
  ShowTimer.setInterval(100);
  LineRepeatDown ? btnNextLineClick() : btnPrevLineClick();
}

void TFormAppMain::btnPlayModeClick() { SetContinuousPlay(!recitation_.ContinuousPlay()); }

// The panel works on a stopped recitation; its settings apply when it closes
// and are kept in the user's file.
void TFormAppMain::btnMemorizeClick() {
  StopIfPlaying();
  TFormMemorize panel(recitation_.Settings(), CurrentVerse, this);
  panel.SetHideMode(hiding_.Mode());
  panel.SetSleepChoice(sleep_.Choice());
  panel.ShowModal();
  if (panel.SleepChoice() != sleep_.Choice()) SetSleep(panel.SleepChoice());
  if (panel.HideMode() != hiding_.Mode()) UseHideMode(panel.HideMode());
  ApplyMemorization(panel.Settings(), panel.StartVerse());
  if (panel.ReviewAsked()) OpenReviewPanel();
}

// The verses selected on the Arabic page, else the current verse; the same key
// again undoes it.
void TFormAppMain::ToggleMemorized() {
  const std::optional<TVerseRange> selected = QuranShowing() ? formQuran_->SelectedVerses() : std::nullopt;
  const TVerseRange verses = selected.value_or(TVerseRange{CurrentVerse, CurrentVerse});
  UserProgress().ToggleMemorized(verses.First, verses.Last);
  ShowMemorized();
}

void TFormAppMain::ShowMemorized() {
  if (formQuran_ != nullptr) formQuran_->ShowMemorizedSigns();
  if (CompareShowing()) formCompare_->GoToVerse(CurrentVerse);
}

// The panel works on the test the recitation just finished, else on the
// memorization range or the surah on show, tested with the hide mode in force.
// A due review chosen there becomes the range, with the hide mode it was last
// tested with.
void TFormAppMain::OpenReviewPanel() {
  StopIfPlaying();
  TMemorizationSettings settings = recitation_.Settings();
  const TTestedRange tested = std::exchange(testToAsk_, std::nullopt)
                                  .value_or(TTestedRange{settings.Range.value_or(SurahRange(CurrentSurah)), hiding_.Mode()});
  TFormReview panel(tested.Range, tested.Mode, this);
  const bool chosen = panel.ShowModal() == mrOk && panel.Chosen();
  ShowMemorized();
  if (!chosen) return;
  settings.Range = panel.Chosen()->Range;
  ApplyMemorization(settings, settings.Range->First);
  const std::optional<THideMode> mode = HideModeNamed(panel.Chosen()->Mode);
  if (mode && *mode != hiding_.Mode()) UseHideMode(*mode);
}

// Asked once the player's step is over. A window opened meanwhile (the user
// stopped the recitation by opening a panel) or a window closing drops the
// question.
void TFormAppMain::AskHowTheTestWent() {
  if (!testToAsk_) return;
  if (!isVisible() || QApplication::activeModalWidget() != nullptr) {
    testToAsk_.reset();
    return;
  }
  OpenReviewPanel();
}

// The verse Enter starts with becomes current, so the page marks it.
void TFormAppMain::ApplyMemorization(const TMemorizationSettings& settings, int startVerse) {
  if (TPage* page = PageOnShow(); page != nullptr && startVerse != CurrentVerse) page->GoToVerse(startVerse, false);
  if (formQuran_ != nullptr) formQuran_->SetMarkedRange(settings.Range);
  if (settings == recitation_.Settings()) return;
  recitation_.SetSettings(settings);
  SaveMemorizationSettings(settings);
  ShowMemorizationStatus();
}

// The counts show while a recitation runs, the settings alone while it is stopped.
void TFormAppMain::ShowMemorizationStatus() {
  std::optional<TMemorizationProgress> progress;
  if (IsPlaying()) progress = TMemorizationProgress{recitation_.Memorization().Repetition(), recitation_.Memorization().Pass()};
  lblMemorization.SetCaption(MemorizationStatus(recitation_.Settings(), progress));
}

void TFormAppMain::SetContinuousPlay(bool continuous) {
  recitation_.SetContinuousPlay(continuous);
  SetPlayModeGlyph(continuous);
  SetPlayModeHint(continuous);
}

// With only the archive's own a click would cycle to itself: it opens the
// Recitations window instead, where a real reciter is a download away.
void TFormAppMain::btnRecitationClick() {
  if (OfferedRecitations().size() <= 1) {
    OpenRecitations();
    return;
  }
  CycleRecitation();
}

void TFormAppMain::CycleRecitation() {
  StopIfPlaying();
  ChooseNextRecitation(ShowMessageBox);
  ShowRecitationName();
}

void TFormAppMain::UseRecitation(const std::string& name) {
  StopIfPlaying();
  if (const auto problem = UseRecitationOrBuiltIn(name)) ShowMessageBox(*problem);
  ShowRecitationName();
}

// Captions are 8-bit text in which "&" marks an accelerator; a name wider than
// the button is cut short with "..." and shows whole in the tooltip.
void TFormAppMain::ShowRecitationName() {
  const QFontMetrics metrics(btnRecitation.Fonts().Normal().ToQFont());
  const int room = btnRecitation.width() - kRecitationCaptionMargin;
  const std::string whole = Utf8ToAnsi(RecitationDisplayName());
  std::string name = whole;
  const auto fits = [&](const std::string& text) { return metrics.horizontalAdvance(AnsiToQString(text)) <= room; };
  const std::string choose = LanguageText("Main", "Choose Recitation");
  btnRecitation.SetHint(fits(name) ? choose : whole + "\n" + choose);
  if (!fits(name)) {
    while (!name.empty() && !fits(name + "...")) name.pop_back();
    name += "...";
  }
  btnRecitation.SetCaption(CaptionShownAsItIs(name));
}

// Keyboard navigation ends with the mouse: the window takes the keys again.
bool TFormAppMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && focusWidget() != this) {
    setFocus(Qt::MouseFocusReason);
  }
  return QWidget::eventFilter(watched, event);
}

void TFormAppMain::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta != 0) RunAction([&] { FormMouseWheel(delta, event->modifiers()); });  // a sideways wheel is no wheel turn
  event->accept();
}

void TFormAppMain::FormMouseWheel(int delta, Qt::KeyboardModifiers modifiers) {
  FormKeyDown(delta < 0 ? kWheelDown : kWheelUp, modifiers);
}

// --- Recitation ------------------------------------------------------------------
// The recitation player drives the device, the play, stop and line buttons and
// the viewers' selection through the window.

bool TFormAppMain::IsPlaying() const { return Enabled(btnStop); }

void TFormAppMain::StopIfPlaying() {
  if (IsPlaying()) btnStopClick();
}

void TFormAppMain::btnPlayClick() { recitation_.btnPlayClick(); }

void TFormAppMain::btnStopClick() { recitation_.btnStopClick(); }

std::vector<TUnizeTextViewer*> TFormAppMain::Viewers() const {
  std::vector<TUnizeTextViewer*> viewers;
  if (formQuran_ != nullptr) viewers.push_back(&formQuran_->PanelAyat);
  if (formCompare_ != nullptr) viewers.insert(viewers.end(), {formCompare_->pnlLeft, formCompare_->pnlRight});
  return viewers;
}

// Switching selection off also clears it.
void TFormAppMain::SetViewersSelectable(bool selectable) {
  for (TUnizeTextViewer* viewer : Viewers()) viewer->SetSelectable(selectable);
}

void TFormAppMain::ClearViewerSelections() {
  for (TUnizeTextViewer* viewer : Viewers()) viewer->ClearSelection(false);
}

// The marks of the current verse and the range show only while no recitation
// runs; a recitation that ended hides what it showed of the text.
void TFormAppMain::SetStopEnabled(bool enabled) {
  btnStop.SetEnabled(enabled);
  ShowMemorizationStatus();
  if (!enabled) hiding_.EndRecitation();
  if (!enabled && (testToAsk_ = reviewPrompt_.RecitationStopped())) {
    QTimer::singleShot(0, this, [this] { RunAction([this] { AskHowTheTestWent(); }); });
  }
  if (formQuran_ != nullptr) formQuran_->ShowVerseMarks();
}

void TFormAppMain::RecitedVerseChanged() {
  for (TUnizeTextViewer* viewer : Viewers()) ReportReadableTextChange(*viewer);
}

void TFormAppMain::SetLineButtonsEnabled(bool enabled) {
  btnNextLine.SetEnabled(enabled);
  btnPrevLine.SetEnabled(enabled);
}

void TFormAppMain::RecitationMoved() { FollowRecitation(hiding_, recitation_); }

// A verse of the memorization range is tested as part of it, any other as part of its surah.
void TFormAppMain::VerseRecited(int verse) {
  const std::optional<TVerseRange>& range = recitation_.Settings().Range;
  reviewPrompt_.VerseRecited(verse, range && range->Contains(verse) ? *range : SurahRange(SurahOfVerse(verse)), hiding_.Mode());
}

void TFormAppMain::StepHideMode() { UseHideMode(NextHideMode(hiding_.Mode())); }

void TFormAppMain::UseHideMode(THideMode mode) {
  hiding_.SetMode(mode);
  DescribeHiding();
  RunAction([mode] { SaveUserHideMode(mode); });
}

void TFormAppMain::RepeatSelection() {
  const TUnizeTextViewer* viewer = nullptr;
  const THideVeil* words = nullptr;
  if (QuranShowing()) {
    viewer = &formQuran_->PanelAyat;
    words = formQuran_->RecitedWords();
  } else if (CompareShowing()) {
    viewer = formCompare_->ArabicViewer();
    words = formCompare_->RecitedWords();
  }
  const auto selected = viewer && words ? SelectedRecitedWords(*viewer, *words) : std::nullopt;
  if (!selected) throw Exception(LanguageText("Main", "Select Words To Repeat"));
  recitation_.PlaySpan(SpanPieces(selected->first, selected->second), recitation_.Settings().VerseRepeat);
}

void TFormAppMain::SetSleep(int choice) {
  sleep_.Set(choice);
  if (choice == kSleepOff) {
    sleepTick_.stop();
  } else {
    sleepTick_.start(kSleepStepMs);
  }
}

void TFormAppMain::RevealCurrentVerse() { hiding_.RevealVerse(CurrentVerse); }

void TFormAppMain::DescribeHiding() {
  const std::string description = hiding_.Mode() == THideMode::Off ? "" : LanguageText("Quran", "Hidden Text");
  for (TUnizeTextViewer* viewer : Viewers()) {
    if (viewer->TextLayout.Veil != nullptr) viewer->setAccessibleDescription(AnsiToQString(description));
  }
}

}  // namespace lumaqi
