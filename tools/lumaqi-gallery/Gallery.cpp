/*
 * Builds one offscreen sheet widget that holds sample skinned controls laid out in horizontal
 * bands, and returns a single labelled picture of it. The constructor loads the sample text, sets
 * the sheet's background picture, then each Add* method places its band at a fixed top coordinate.
 * Every control goes through Add, which parents it to the sheet and records the text to draw under
 * it in labels_. Looks that need a shown widget, such as hovering, pressing and drag selection,
 * are stored as closures in looks_ and run only inside Render. Render grabs the sheet, draws the
 * focused push button over that grab, and then paints the titles and labels straight onto the
 * image, so the labels are never widgets.
 */
#include "tools/lumaqi-gallery/Gallery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>

#include "controls/Label.h"
#include "controls/LibGraph.h"
#include "controls/SDButtons.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "controls/SDScrollBar.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

namespace {

// Size of the sheet, and also of the generated wash and of the board picture stretched behind it.
constexpr int kSheetWidth = 1100;
constexpr int kSheetHeight = 960;

// The default skin's main colours.
constexpr TColor kMainColor = 0x00AED6E6;
constexpr TColor kMainFontColor = 0x00403A10;
constexpr TColor kSelectedFontColor = 0x002A32A8;
constexpr TColor kButtonFontColor = 0x00141A1E;
constexpr TColor kCaptionFontColor = 0x00D0EAF4;
constexpr TColor kBorderColor = 0x005CA4C9;
// Fills the background of the glyph and of the strip pictures. The image buttons are given this
// colour as their transparent colour.
constexpr TColor kMaskColor = 0x00FF00FF;

// Places in the main window's picture: the parchment board the pages cover,
// and the dark strip under the caption bar.
const QRect kMainBoard(14, 32, 772, 430);
// Source rectangle for PaintCaptionStrip. drawImage scales it into whatever area it is given, for
// example 580x24 into the 256x32 area used by AddPanels.
const QRect kMainCaptionStrip(110, 0, 580, 24);

// Every skinned control font and the strip initials go through this function, so all samples share
// one family. DrawLabels uses the same family through QFont.
TFont SkinFont(int points, TColor color, TFontStyles style = 0) {
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetSize(points);
  font.SetColor(color);
  font.SetStyle(style);
  return font;
}

// Centre in widget-local coordinates. A 96x30 button gives (48, 15).
QPointF Centre(const QWidget& widget) { return QPointF(widget.width() / 2.0, widget.height() / 2.0); }

// sendEvent delivers the enter event synchronously and directly to the widget, so the hot state is
// set without a real pointer. The local, scene and global points all sit at the centre.
void Hover(QWidget& widget) {
  QEnterEvent enter(Centre(widget), Centre(widget), widget.mapToGlobal(Centre(widget)));
  QCoreApplication::sendEvent(&widget, &enter);
}

// Press and release report the left button as the cause, and a move reports no button, as Qt
// expects. `held` is the button state after the event, which is why a release passes Qt::NoButton.
void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    held, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

// The pointer comes in first, as it would: some buttons press only while hot.
void HoverAndPress(QWidget& widget) {
  Hover(widget);
  SendMouse(widget, QEvent::MouseButtonPress, Centre(widget), Qt::LeftButton);
}

// A diagonal wash of the skin colour with soft stripes, so that see-through
// bodies show what lies behind them.
void PaintGeneratedBackground(TBitmap& picture) {
  // The wash is written pixel by pixel into scan lines, three bytes per pixel with blue first, so
  // the picture is sized to the sheet before any row is touched.
  picture.SetSize(kSheetWidth, kSheetHeight);
  for (int y = 0; y < kSheetHeight; ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < kSheetWidth; ++x) {
      // Shading runs from 60 at the top left down to about -59 at the bottom right. (x + 2y) / 40
      // switches between even and odd every 40 units, which adds 10 on odd bands and makes
      // diagonal stripes. At (0, 0) the shift is +30. At (1099, 959) it is 60 - 119 + 10 - 30 =
      // -79.
      const int shade = 60 - 120 * (x + y) / (kSheetWidth + kSheetHeight) + ((x + 2 * y) / 40 % 2) * 10;
      const TColor c = ShiftBrightness(kMainColor, shade - 30);
      row[3 * x] = std::uint8_t(GetBValue(c));
      row[3 * x + 1] = std::uint8_t(GetGValue(c));
      row[3 * x + 2] = std::uint8_t(GetRValue(c));
    }
  }
}

// A play triangle on the mask colour, the way the program's glyph pictures look.
void PaintPlayGlyph(TBitmap& glyph) {
  // The whole 16x16 picture is first filled with the mask colour, and the triangle is then drawn
  // over it with a black pen.
  glyph.SetSize(16, 16);
  TCanvas& canvas = glyph.Canvas();
  canvas.Brush = TBrush{kMaskColor, bsSolid};
  canvas.FillRect(glyph.BoundsRect());
  canvas.Pen = TPen{clBlack, 1, psSolid};
  canvas.Brush = TBrush{0x00204020, bsSolid};
  canvas.Polygon({{4, 2}, {13, 8}, {4, 14}});
}

// Eight frames, one per image button state, each a disc with the state's initials.
void PaintImageButtonStrip(TBitmap& strip, int frame) {
  // Entry f of `names` and of `faces` belongs to frame f. The strip is frame * 8 wide, so frame f
  // starts at x = f * frame. With frame 40 the strip is 320x40, and disc 1 is Bounds(42, 2, 36,
  // 36).
  static const std::array<const char*, 8> names = {"U", "P", "H", "D", "L", "LP", "LH", "LD"};
  static const std::array<TColor, 8> faces = {0x00C08040, 0x00804020, 0x00F0B060, 0x00A0A0A0,
                                              0x004080C0, 0x00204080, 0x0060B0F0, 0x00808080};
  strip.SetSize(frame * 8, frame);
  TCanvas& canvas = strip.Canvas();
  canvas.Brush = TBrush{kMaskColor, bsSolid};
  canvas.FillRect(strip.BoundsRect());
  canvas.Font = SkinFont(8, clWhite, fsBold);
  for (int f = 0; f < 8; ++f) {
    const TRect disc = Bounds(f * frame + 2, 2, frame - 4, frame - 4);
    canvas.Pen = TPen{clBlack, 1, psSolid};
    canvas.Brush = TBrush{faces[f], bsSolid};
    canvas.Ellipse(disc);
    // A clear brush keeps TextOut from painting a box over the disc.
    canvas.Brush.Style = bsClear;
    const TSize extent = canvas.TextExtent(std::string_view(names[f]));
    // Centres the initials in the disc. A 36-wide disc with 8-wide text puts the text at disc.left
    // + 14.
    canvas.TextOut(disc.left + (disc.Width() - extent.cx) / 2, disc.top + (disc.Height() - extent.cy) / 2,
                   std::string_view(names[f]));
  }
}

// A framed tile for the nine-slice image: dark rim, light inside, coloured corners.
void PaintNineSlicePicture(TBitmap& picture) {
  // A 3-pixel rim around the area (3,3)-(21,21), with 6x6 corner squares at 0 and 18, so each
  // corner square reaches 3 pixels into the light inside.
  picture.SetSize(24, 24);
  TCanvas& canvas = picture.Canvas();
  canvas.Brush = TBrush{0x00305060, bsSolid};
  canvas.FillRect(picture.BoundsRect());
  canvas.Brush.Color = 0x00E0F0F8;
  canvas.FillRect(Rect(3, 3, 21, 21));
  canvas.Brush.Color = 0x002A32A8;
  for (const TPoint corner : {TPoint{0, 0}, TPoint{18, 0}, TPoint{0, 18}, TPoint{18, 18}})
    canvas.FillRect(Bounds(corner.x, corner.y, 6, 6));
}

// The program's font holds each word's glyphs in drawing order and the viewer
// reverses them; Qt orders and shapes plain Arabic itself, so the fallback
// text is stored reversed for the viewer to turn back.
std::u16string ArabicPageText(const TSampleArabic& sample) {
  // All verses become one run of words joined by single spaces, with nothing marking where one
  // verse ends and the next begins.
  std::u16string text;
  std::vector<std::u16string> words;
  for (const std::u16string& verse : sample.Verses) {
    SplitWords(words, verse);
    for (const std::u16string& word : words) {
      if (!text.empty()) text += u' ';
      // Only plain Arabic is reversed here. A word stored as the code units a, b, c is kept as c,
      // b, a.
      text += sample.PrivateUse ? word : ReverseWide(word);
    }
  }
  return text;
}

// Numbers the verses from 1, giving "(1) Dengan nama ... (2) Segala puji ...". An empty list gives
// an empty string.
std::u16string TranslationPageText(const std::vector<std::u16string>& verses) {
  std::u16string text;
  for (std::size_t i = 0; i < verses.size(); ++i) {
    if (i > 0) text += u' ';
    text += u"(" + QString::number(int(i) + 1).toStdU16String() + u") " + verses[i];
  }
  return text;
}

}  // namespace

// Order matters here. LoadBackground must run before AddPanels, because PaintCaptionStrip reads
// the background picture and writes it back. Scroll bars and text viewers share top 520 because
// the scroll bars stay left of x 370 and the viewers start at x 420.
TGallery::TGallery(const QString& contentFolder)
    : arabic_(LoadSampleArabic(contentFolder)), translation_(LoadSampleTranslation(contentFolder)) {
  sheet_.SetBounds(0, 0, kSheetWidth, kSheetHeight);
  sheet_.SetColor(kMainColor);
  sheet_.setFocusPolicy(Qt::StrongFocus);
  sheet_.Border().HideAllSides();
  LoadBackground(contentFolder);
  AddSpeedButtons(12);
  AddSymbolButtons(108);
  AddPushButtons(200);
  AddImageButtons(290);
  AddPanels(390);
  AddScrollBars(520);
  AddTextViewers(520);
  AddLabels(740);
}

// The parchment board of the data build's main window picture stretched over
// the sheet, else a generated wash. The whole picture would put its dark frame
// and its bottom panel under samples that are judged against the light board.
void TGallery::LoadBackground(const QString& contentFolder) {
  QFile file(QDir(contentFolder).filePath("Background.jpg"));
  TBitmap& picture = sheet_.BackgroundPicture();
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    try {
      TBitmap loaded;
      // A decoding failure arrives as an Exception and falls through to the generated wash.
      LoadJpegBitmap(loaded, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "Background.jpg");
      // The whole picture is kept for PaintCaptionStrip. Only the board area is stretched:
      // QImage::scaled ignores the aspect ratio by default, so 772x430 grows to 1100x960, about
      // 1.42 times wider and 2.23 times taller.
      mainPicture_ = loaded.Image();
      picture.SetImage(mainPicture_.copy(kMainBoard).scaled(kSheetWidth, kSheetHeight));
      return;
    } catch (const Exception&) {
      // A broken picture is no reason to stop: the generated one stands in.
    }
  }
  // Reached when the file does not open or does not decode. mainPicture_ then stays null, and
  // PaintCaptionStrip tests for that.
  PaintGeneratedBackground(picture);
}

// Behind `area`, the strip of the main window that its caption bar lies on,
// so that a caption bar over the skin is seen where the program shows it.
void TGallery::PaintCaptionStrip(const QRect& area) {
  // Works on a copy of the background image. The painter is ended before the copy is stored back,
  // so the image is no longer being painted when SetImage receives it.
  QImage sheet = sheet_.BackgroundPicture().Image();
  QPainter painter(&sheet);
  if (mainPicture_.isNull()) {
    // Without the main picture, a darkened border colour fills the area instead of the strip.
    const TColor dark = ShiftBrightness(kBorderColor, -80);
    painter.fillRect(area, QColor(GetRValue(dark), GetGValue(dark), GetBValue(dark)));
  } else {
    painter.drawImage(area, mainPicture_, kMainCaptionStrip);
  }
  painter.end();
  sheet_.BackgroundPicture().SetImage(sheet);
}

// The control gets the sheet as its Qt parent, so the sheet's grab draws it and the sheet owns it.
// The label keeps the geometry from this moment, so a later SetBounds would not move it. An empty
// label records nothing.
template <class Control>
Control* TGallery::Add(int x, int y, int width, int height, const std::string& label) {
  auto* control = new Control(&sheet_);
  control->SetBounds(x, y, width, height);
  if (!label.empty()) labels_.push_back({control->geometry(), QString::fromStdString(label), false});
  return control;
}

// A zero-size rectangle: DrawLabels uses only its top-left corner for a title box.
void TGallery::Title(int x, int y, const QString& text) { labels_.push_back({QRect(x, y, 0, 0), text, true}); }

// Ten columns of 96-wide buttons, 106 apart. The last spans x 974 to 1070, inside the 1100-wide
// sheet.
void TGallery::AddSpeedButtons(int top) {
  Title(20, top, "Speed button (TSDSpeedButton)");
  const int y = top + 22;
  auto button = [&](int column, const std::string& label, const std::string& caption) {
    auto* b = Add<TSDSpeedButton>(20 + column * 106, y, 96, 30, label);
    b->SetColor(kMainColor);
    b->Fonts().AssignAll(SkinFont(9, kButtonFontColor));
    b->SetCaption(caption);
    return b;
  };
  button(0, "idle", "Putar");
  TSDSpeedButton* hovered = button(1, "hovered", "Putar");
  looks_.push_back([hovered] { Hover(*hovered); });
  TSDSpeedButton* pressed = button(2, "pressed", "Putar");
  looks_.push_back([pressed] { HoverAndPress(*pressed); });
  button(3, "disabled", "Putar")->SetEnabled(false);
  TSDSpeedButton* latched = button(4, "latched (group)", "Ubah Mode");
  // The latched sample gets a group index and is then set down.
  latched->SetGroupIndex(1);
  latched->SetDown(true);
  TSDSpeedButton* flat = button(5, "flat", "Putar");
  flat->SetFlat(true);
  TSDSpeedButton* flatHovered = button(6, "flat hovered", "Putar");
  flatHovered->SetFlat(true);
  looks_.push_back([flatHovered] { Hover(*flatHovered); });
  button(7, "rounded", "Putar")->SetRoundRectSize(10);
  TSDSpeedButton* glyph = button(8, "glyph and text", "Putar");
  TBitmap play;
  PaintPlayGlyph(play);
  glyph->SetGlyph(play);
  TSDSpeedButton* glyphDisabled = button(9, "glyph disabled", "Putar");
  glyphDisabled->SetGlyph(play);
  glyphDisabled->SetEnabled(false);
}

void TGallery::AddSymbolButtons(int top) {
  Title(20, top, "Symbol captions");
  // Each code is both the label and the caption, so the picture names the code each button draws.
  // Twenty buttons 53 apart end at x 1067.
  static const std::array<const char*, 20> codes = {"<-",    "->",     "/\\", "\\/", "<<",  ">>", "\\\\//",
                                                    "//\\\\", "[]",    "...", "><",  "\\/~", "@>", "<+>",
                                                    "<->",   ">|",     "|<",  "||",  "<~",  "~>"};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    auto* b = Add<TSDSpeedButton>(26 + int(i) * 53, top + 22, 34, 28, codes[i]);
    b->SetColor(kMainColor);
    b->Fonts().AssignAll(SkinFont(9, kButtonFontColor));
    b->SetCaption(codes[i]);
  }
}

void TGallery::AddPushButtons(int top) {
  Title(20, top, "Push button (TSDButton)");
  auto button = [&](int column, const std::string& label) {
    auto* b = Add<TSDButton>(20 + column * 120, top + 22, 100, 28, label);
    b->SetColor(kMainColor);
    b->Font().Assign(SkinFont(9, kButtonFontColor));
    // Only column 0 carries the ampersand, which its label names as the accelerator T.
    b->SetCaption(column == 0 ? "&Tutup" : "Tutup");
    return b;
  };
  button(0, "idle (accelerator T)");
  TSDButton* hovered = button(1, "hovered");
  looks_.push_back([hovered] { Hover(*hovered); });
  TSDButton* pressed = button(2, "pressed");
  looks_.push_back([pressed] { HoverAndPress(*pressed); });
  button(3, "disabled")->SetEnabled(false);
  // Kept so that Render can give this button focus after the main grab.
  focused_ = button(4, "focused");
  button(5, "default")->SetDefault(true);
  TSDButton* rounded = button(6, "default, rounded");
  rounded->SetDefault(true);
  rounded->SetSDRoundRectSize(10);
  TSDButton* glyph = button(7, "glyph and text");
  TBitmap play;
  PaintPlayGlyph(play);
  glyph->SetGlyph(play);
}

void TGallery::AddImageButtons(int top) {
  Title(20, top, "Image button (TSDImageButton), frames U P H D L LP LH LD");
  TBitmap strip;
  PaintImageButtonStrip(strip, 40);
  auto button = [&](int column, const std::string& label) {
    // The button is exactly one 40-pixel frame of the strip in size, and SetGlyphNumber(8) matches
    // the strip's eight frames.
    auto* b = Add<TSDImageButton>(40 + column * 110, top + 24, 40, 40, label);
    b->SetGlyphNumber(8);
    b->SetGlyph(strip);
    b->SetTransparentColor(kMaskColor);
    b->SetTransparent(true);
    return b;
  };
  button(0, "idle");
  TSDImageButton* hot = button(1, "hot");
  looks_.push_back([hot] { Hover(*hot); });
  TSDImageButton* pressed = button(2, "pressed");
  looks_.push_back([pressed] { HoverAndPress(*pressed); });
  button(3, "disabled")->SetEnabled(false);
  auto latched = [&](int column, const std::string& label) {
    TSDImageButton* b = button(column, label);
    // Each latched button gets its own group index, its column number, so no two latched buttons
    // share a group.
    b->SetGroupIndex(column);
    b->SetDown(true);
    return b;
  };
  latched(4, "latched");
  // Only a button that may come up again shows the hot and pressed latched frames.
  TSDImageButton* latchedHot = latched(5, "latched hot, all up");
  latchedHot->SetAllowAllUp(true);
  looks_.push_back([latchedHot] { Hover(*latchedHot); });
  TSDImageButton* latchedPressed = latched(6, "latched pressed, all up");
  latchedPressed->SetAllowAllUp(true);
  looks_.push_back([latchedPressed] { HoverAndPress(*latchedPressed); });
  latched(7, "latched disabled")->SetEnabled(false);
}

void TGallery::AddPanels(int top) {
  Title(20, top, "Panel (TSDPanel), caption bar (TSDPanelCaption), background (TSDBackground), board (TSDBoard)");
  const int y = top + 22;
  auto panel = [&](int x, int width, const std::string& label, const std::string& caption) {
    auto* p = Add<TSDPanel>(x, y, width, 80, label);
    p->SetColor(kMainColor);
    p->Font().Assign(SkinFont(9, kButtonFontColor));
    p->SetCaption(caption);
    return p;
  };
  panel(20, 130, "skin face", "Panel");
  panel(165, 130, "flat face", "Panel")->SetEnabledBg(false);
  TSDPanel* tabbed = panel(310, 130, "tab fitted to caption", "Tab");
  tabbed->SetTabWidth(-1);
  panel(455, 130, "disabled", "Panel")->SetEnabled(false);

  auto captionBar = [&](int barTop, const std::string& label) {
    auto* caption = Add<TSDPanelCaption>(600, barTop, 240, 24, label);
    caption->SetColor(kBorderColor);
    caption->Font().Assign(SkinFont(9, kCaptionFontColor, fsBold));
    caption->SetCaption("Lumaqi Player");
    return caption;
  };
  // Painted before the bars are added. The area (592..848, y-6..y+26) lies around the first bar
  // (600..840, y..y+24), with 8 pixels at each side and 6 above. The second bar, at y+46, lies
  // outside it and sits on the plain background.
  PaintCaptionStrip(QRect(592, y - 6, 256, 32));
  captionBar(y, "caption bar over the skin");
  captionBar(y + 46, "caption bar, flat face")->SetEnabledBg(false);

  TBitmap tile;
  PaintNineSlicePicture(tile);
  // The background control receives the address of nineSlice_, so the image is a member and lives
  // as long as the gallery.
  nineSlice_.SetBitmap(tile);
  auto* framed = Add<TSDBackground>(860, y, 100, 80, "nine-slice image");
  framed->SetImage(&nineSlice_);
  Add<TSDBoard>(980, y, 100, 80, "board, brightness +40")->SetBrightness(40);
}

void TGallery::AddScrollBars(int top) {
  Title(20, top, "Scroll bar (TSDScrollBar)");
  auto bar = [&](int x, int y, int width, int height, const std::string& label) {
    auto* b = Add<TSDScrollBar>(x, y, width, height, label);
    b->SetColor(kMainColor);
    // Orientation follows the shape: a bar wider than it is tall is made horizontal.
    if (width > height) b->SetOrientation(osHorizontal);
    b->SetMaxValue(100);
    b->SetRange(20);
    b->SetFixBar(false);
    b->SetPosition(30);
    return b;
  };
  bar(30, top + 26, 16, 160, "vertical");
  bar(110, top + 26, 16, 160, "disabled")->SetEnabled(false);
  // The lambda sets SetFixBar(false), so only this bar is switched back to true afterwards.
  bar(170, top + 40, 200, 16, "horizontal, square thumb")->SetFixBar(true);
  bar(170, top + 90, 200, 16, "horizontal");
  bar(170, top + 140, 200, 16, "horizontal disabled")->SetEnabled(false);
}

void TGallery::AddTextViewers(int top) {
  Title(420, top, "Text viewer (TUnizeTextViewer): recitation marks right to left, a dragged selection left to right");
  auto viewer = [&](int y, int height, const std::string& label) {
    auto* v = Add<TUnizeTextViewer>(420, y, 660, height, label);
    v->SetAutoSize(false);
    v->SetWordWrap(true);
    v->SetAlignment(haJustify);
    v->SetSelectable(true);
    v->TextLayout.FontColor = kMainFontColor;
    v->TextLayout.SelectedFontColor = kSelectedFontColor;
    return v;
  };
  TUnizeTextViewer* arabic = viewer(top + 22, 190, "right to left, " + arabic_.FontName + ", words 4-6 marked");
  arabic->Font().SetName(arabic_.FontName);
  arabic->Font().SetSize(20);
  arabic->SetDirection(tdRightToLeft);
  arabic->SetLayout(vlCenter);
  arabic->SetMaxRow(4);
  arabic->SetCaption(ArabicPageText(arabic_));
  // These words are marked directly in the layout. The Latin viewer's selection is made later
  // through real mouse events.
  for (int word = 4; word <= 6; ++word) arabic->TextLayout.WordSelected[word] = true;

  TUnizeTextViewer* latin = viewer(top + 240, 150, "left to right, margins 8, words 3-8 selected by dragging");
  latin->Font().Assign(SkinFont(10, kMainFontColor, fsBold));
  latin->SetLastLineAlignment(haLeft);
  latin->SetLeftMargin(8);
  latin->SetTopMargin(8);
  latin->SetMaxRow(6);
  latin->SetCaption(TranslationPageText(translation_));
  // Deferred to Render because SelectByDragging needs the shown, laid-out viewer to know where the
  // word boxes are.
  looks_.push_back([this, latin] { SelectByDragging(*latin, 3, 8); });
}

void TGallery::AddLabels(int top) {
  Title(20, top, "Label (TLabel)");
  auto label = [&](int y, int height, TAlignment alignment, const std::string& caption, const std::string& text) {
    auto* l = Add<TLabel>(20, y, 370, height, caption);
    l->Font().Assign(SkinFont(9, kMainFontColor));
    l->SetAlignment(alignment);
    l->SetCaption(text);
    return l;
  };
  // Each sample has its own band, its name below it and clear of the next one.
  label(top + 24, 16, taLeftJustify, "left", "Surat Al-Faatihah");
  label(top + 64, 16, taCenter, "centred", "Surat Al-Faatihah");
  label(top + 104, 16, taRightJustify, "right", "Surat Al-Faatihah & terjemahan");
  TLabel* wrapped = label(top + 144, 34, taCenter, "word wrap, centred, middle",
                          "Pembukaan: surat pertama dalam mushaf, tujuh ayat, dibaca pada setiap rakaat salat");
  wrapped->SetWordWrap(true);
  wrapped->SetLayout(tlCenter);
}

// Press on one word, move to another with the button held, release: the
// viewer's own mouse handling marks the run.
void TGallery::SelectByDragging(TUnizeTextViewer& viewer, int fromWord, int toWord) {
  viewer.grab();  // lays out the page so the word boxes are known
  auto centre = [&](int word) {
    // at() throws if the word has no box, for example when the word index lies beyond the laid-out
    // text.
    const TRect& r = viewer.TextLayout.WordRects.at(word);
    return QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
  };
  // Press on the first word, move to the second with the left button held, then release with no
  // button held.
  SendMouse(viewer, QEvent::MouseButtonPress, centre(fromWord), Qt::LeftButton);
  SendMouse(viewer, QEvent::MouseMove, centre(toWord), Qt::LeftButton);
  SendMouse(viewer, QEvent::MouseButtonRelease, centre(toWord), Qt::NoButton);
}

QImage TGallery::Render() {
  sheet_.show();
  sheet_.activateWindow();
  // Processed before the looks run, so the hover and press events reach a shown, active widget.
  QApplication::processEvents();
  for (const auto& look : looks_) look();
  // With the focus on no push button, default buttons show their default look.
  sheet_.setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  // The first grab is taken while the sheet itself has focus.
  QImage picture = sheet_.grab().toImage();
  // Focus on a push button takes the default look from the others, so the
  // focused one is drawn on its own afterwards.
  focused_->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  // The temporary painter overwrites the button's area of the picture with a fresh grab of the
  // button alone, and it finishes at the end of the statement.
  QPainter(&picture).drawPixmap(focused_->pos(), focused_->grab());
  // Drawn last, so the labels lie over every control, including the focused button.
  DrawLabels(picture);
  return picture;
}

void TGallery::DrawLabels(QImage& picture) const {
  QPainter painter(&picture);
  QFont small("DejaVu Sans");
  small.setPixelSize(10);
  QFont title("DejaVu Sans");
  title.setPixelSize(12);
  title.setBold(true);
  for (const TLabelText& label : labels_) {
    painter.setFont(label.title ? title : small);
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(label.text) + 8;
    // A title box starts at the rectangle's top-left corner. Any other label is centred under its
    // control, 3 pixels below it. Example: a 96x30 button at x 20 has centre x 67, so an 8-wide
    // label box starts at 63, and a 48-wide one at 43. Box width is the text's advance plus 8, and
    // its height is the font height plus 2.
    const QRect box = label.title ? QRect(label.under.left(), label.under.top(), width, metrics.height() + 2)
                                  : QRect(label.under.center().x() - width / 2, label.under.bottom() + 3, width,
                                          metrics.height() + 2);
    // Titles get a slightly more opaque white box than control labels: alpha 200 against 170.
    painter.fillRect(box, QColor(255, 255, 255, label.title ? 200 : 170));
    painter.setPen(QColor(20, 26, 30));
    painter.drawText(box, Qt::AlignCenter, label.text);
  }
}

}  // namespace lumaqi
