// The About box: one window per program, without an owner, closed and unloaded by OK, Enter, Esc
// or its close box.

#include "tests/dialogs/dialog_fixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

namespace dialog_testing {
namespace {

using AboutTest = DialogTest;

// A text property of an X window as the window manager reads it; null when the window lacks it.
QByteArray windowProperty(xcb_connection_t* connection, WId window, const char* name) {
  const auto freed = [](auto* reply) { std::free(reply); };
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(freed)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      freed);
  if (!atom || atom->atom == XCB_ATOM_NONE) return {};
  const std::unique_ptr<xcb_get_property_reply_t, decltype(freed)> property(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), atom->atom,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                             nullptr),
      freed);
  if (!property || property->type == XCB_ATOM_NONE) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                    xcb_get_property_value_length(property.get()));
}

TEST_F(AboutTest, EachProgramShowsItsOwnTexts) {
  struct Case {
    dialogs::AboutCopy copy;
    QString version;
    QString description;
  };
  const Case cases[] = {
      {dialogs::partivoAboutCopy(), QStringLiteral("Partikit 1.0"), QStringLiteral("Partivo")},
      {dialogs::sondrelAboutCopy(), QStringLiteral("   Fast  Brevanto Karaoke 2.3"), QString()},
  };
  for (const Case& c : cases) {
    dialogs::frmAbout& about = dialogs::showAbout(c.copy);
    EXPECT_EQ(about.lblVersion->text(), c.version);
    if (!c.description.isEmpty()) {
      EXPECT_EQ(about.lblDescription->text(), c.description);
    }
    EXPECT_FALSE(about.lblDisclaimer->text().isEmpty()) << "the credit line names the maker";
    EXPECT_EQ(about.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(about.windowTitle().isEmpty());
    EXPECT_EQ(about.size(), QSize(410, 321)) << "6150 x 4815 twips";
    about.close();
    runDeferredDeletes();
  }
}

// Qt gives the window manager the program's name for an empty title. On an X11 display (the test
// also runs under Xvfb) both title properties must be there and empty.
TEST_F(AboutTest, TheWindowManagerIsToldAnEmptyTitle) {
  dialogs::frmAbout& about = dialogs::showAbout(dialogs::partivoAboutCopy());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_TRUE(about.windowHandle()->title().isEmpty());
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
    const QByteArray title = windowProperty(x11->connection(), about.winId(), name);
    EXPECT_FALSE(title.isNull()) << name << " is set";
    EXPECT_EQ(title.toStdString(), "") << name;
  }
}

TEST_F(AboutTest, ConverterDescriptionPutsEachItemOnALineOfItsOwn) {
  const dialogs::frmAbout& about = dialogs::showAbout(dialogs::sondrelAboutCopy());
  const QString description = about.lblDescription->text();
  for (const char* item : {"MIDI to WAV", "WAV to MP3", "Brevanto", "Polyfont"}) {
    EXPECT_TRUE(description.contains(QLatin1String(item))) << item;
  }
  const QFontMetrics metrics(about.lblDescription->font());
  EXPECT_GT(about.lblDescription->heightForWidth(about.lblDescription->width()), 3 * metrics.lineSpacing())
      << "four lines";
}

TEST_F(AboutTest, ShownTwiceIsOneWindowWithoutOwner) {
  dialogs::frmAbout& first = dialogs::showAbout(dialogs::partivoAboutCopy());
  dialogs::frmAbout& second = dialogs::showAbout(dialogs::partivoAboutCopy());
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.parentWidget(), nullptr);
  EXPECT_TRUE(first.isVisible());
  EXPECT_FALSE(first.isModal());
}

TEST_F(AboutTest, OkEnterEscAndTheCloseBoxUnloadIt) {
  const std::pair<const char*, std::function<void(dialogs::frmAbout&)>> closings[] = {
      {"OK", [](dialogs::frmAbout& about) { QTest::mouseClick(about.cmdOK, Qt::LeftButton); }},
      {"Enter", [](dialogs::frmAbout& about) { QTest::keyClick(&about, Qt::Key_Return); }},
      {"Esc", [](dialogs::frmAbout& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
      {"close box", [](dialogs::frmAbout& about) { about.close(); }},
  };
  for (const auto& [name, closeIt] : closings) {
    dialogs::frmAbout& about = dialogs::showAbout(dialogs::partivoAboutCopy());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about)) << name;
    closeIt(about);
    runDeferredDeletes();
    EXPECT_EQ(dialogs::loadedAbout(), nullptr) << name;
  }
  EXPECT_NE(&dialogs::showAbout(dialogs::partivoAboutCopy()), nullptr) << "the next Show loads it again";
}

}  // namespace
}  // namespace dialog_testing
