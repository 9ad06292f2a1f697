#pragma once
// Requests and answers of the dialogs beside the message box and the file dialog: colour, font,
// printer, folder, the Run box, a choice among a few actions, and an About box. Colours keep the
// forms runtime's Long form, &H00BBGGRR, which callers store and compare.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>

namespace forms {

// &H00BBGGRR as a colour and back.
QColor qtColor(std::int32_t rgb);
std::int32_t rgbValue(const QColor& color);

constexpr std::int32_t kWhite = 0xFFFFFF;
using CustomColors = std::array<std::int32_t, 16>;

// Colour dialog flags the callers pass.
enum ColorDialogFlag : int { CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2, CC_PREVENTFULLOPEN = 0x4, CC_SHOWHELP = 0x8 };

struct ColorDialogRequest {
  WId owner = 0;
  std::int32_t color = 0;
  int flags = 0;
  CustomColors customColors{};
};

struct ColorDialogResult {
  bool cancelled = true;
  std::int32_t color = 0;
  CustomColors customColors{};  // as the user left them
};

struct FontChoice {
  QString faceName;
  int tenthsOfPoint = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::int32_t color = 0;

  bool operator==(const FontChoice&) const = default;
};

struct FontDialogRequest {
  WId owner = 0;
  FontChoice font;
};

struct FontDialogResult {
  bool cancelled = true;
  FontChoice font;
};

// A printer as the forms runtime's Printer object describes it.
enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum PrinterDuplex : int { vbPRDPSimplex = 1, vbPRDPHorizontal = 2, vbPRDPVertical = 3 };

struct PrinterSettings {
  QString deviceName;
  QString driverName;
  QString port;
  int orientation = vbPRORPortrait;
  int duplex = vbPRDPSimplex;
  int copies = 1;
  // The PDF file the job goes to in place of the device ("Print to File"); empty: the device.
  QString outputFile;

  bool operator==(const PrinterSettings&) const = default;
};

struct PrinterDialogRequest {
  WId owner = 0;
  int flags = 0;
  PrinterSettings printer;  // what the dialog opens on
};

struct PrinterDialogResult {
  bool cancelled = true;
  PrinterSettings printer;
};

struct FolderDialogRequest {
  WId owner = 0;
  QString root;  // empty: the whole file system
  QString prompt;
  int flags = 0;
};

struct FolderDialogResult {
  bool cancelled = true;
  QString folder;
};

// Run box flags the callers pass.
enum RunDialogFlag : int { RFF_NOBROWSE = 0x1, RFF_NODEFAULT = 0x2, RFF_CALCDIRECTORY = 0x4, RFF_NOLABEL = 0x8 };

struct RunDialogRequest {
  WId owner = 0;
  QPixmap icon;
  QString title;
  QString prompt;
  int flags = 0;
};

struct RunDialogResult {
  bool cancelled = true;
  QString command;
};

struct ChoiceRequest {
  WId owner = 0;
  QString title;
  QString prompt;
  QStringList choices;
};

// The index of the chosen item, or -1 when the box was cancelled.
using ChoiceResult = int;

struct AboutRequest {
  WId owner = 0;
  QString appName;
  QString text;
  QPixmap icon;
};

// The window a dialog belongs to: the one with that id, else the active window.
QWidget* ownerWindow(WId owner);

}  // namespace forms
