// The About box and the help window of both programs keep one size and offer only a close box:
// their window flags name no minimise or maximise button, and on an X11 display the window
// manager reads no resizing, minimising or maximising in the Motif hints and a smallest size equal
// to the largest.

#include <QTest>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/x11_properties.h"

namespace dialog_testing {
namespace {

using FixedBorderTest = DialogTest;

// The 32-bit fields of a property, as X11 stores them (in the client's byte order).
std::vector<std::uint32_t> fields(const QByteArray& property) {
  std::vector<std::uint32_t> values(static_cast<std::size_t>(property.size()) / sizeof(std::uint32_t));
  std::memcpy(values.data(), property.constData(), values.size() * sizeof(std::uint32_t));
  return values;
}

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr std::size_t kMotifFunctions = 1;
constexpr std::size_t kMotifDecorations = 2;
constexpr std::uint32_t kMotifHintsFunctions = 1U << 0U;
constexpr std::uint32_t kMotifFunctionResize = 1U << 1U;
constexpr std::uint32_t kMotifFunctionMinimize = 1U << 3U;
constexpr std::uint32_t kMotifFunctionMaximize = 1U << 4U;
constexpr std::uint32_t kMotifDecorationResizeHandles = 1U << 2U;
constexpr std::uint32_t kMotifDecorationMinimize = 1U << 5U;
constexpr std::uint32_t kMotifDecorationMaximize = 1U << 6U;
// WM_NORMAL_HINTS: flags, four obsolete fields, minimum width and height, maximum width and height.
constexpr std::uint32_t kProgramMinimumSize = 1U << 4U;
constexpr std::uint32_t kProgramMaximumSize = 1U << 5U;
constexpr std::size_t kMinimumWidth = 5;
constexpr std::size_t kMaximumWidth = 7;

TEST_F(FixedBorderTest, EachWindowKeepsOneSizeWithACloseBoxOnly) {
  const std::vector<std::pair<const char*, std::function<QWidget&()>>> windows{
      {"Partivo's About box", []() -> QWidget& { return dialogs::showAbout(dialogs::partivoAboutCopy()); }},
      {"Sondrel's About box", []() -> QWidget& { return dialogs::showAbout(dialogs::sondrelAboutCopy()); }},
      {"Partivo's help window", []() -> QWidget& { return dialogs::showHelp(dialogs::partivoHelpCopy(), nullptr); }},
      {"Sondrel's help window", []() -> QWidget& { return dialogs::showHelp(dialogs::sondrelHelpCopy(), nullptr); }},
  };
  for (const auto& [name, show] : windows) {
    QWidget& window = show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << name;
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << name;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << name;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << name;
    EXPECT_EQ(window.minimumSize(), window.size()) << name;
    EXPECT_EQ(window.maximumSize(), window.size()) << name;

    if (onX11()) {
      const std::vector<std::uint32_t> motif = fields(windowProperty(window, "_MOTIF_WM_HINTS"));
      ASSERT_GT(motif.size(), kMotifDecorations) << name;
      EXPECT_TRUE(motif[0] & kMotifHintsFunctions) << name << ": the functions are named";
      EXPECT_EQ(motif[kMotifFunctions] & (kMotifFunctionResize | kMotifFunctionMinimize | kMotifFunctionMaximize), 0U)
          << name;
      EXPECT_EQ(motif[kMotifDecorations] &
                    (kMotifDecorationResizeHandles | kMotifDecorationMinimize | kMotifDecorationMaximize),
                0U)
          << name;
      const std::vector<std::uint32_t> sizes = fields(windowProperty(window, "WM_NORMAL_HINTS"));
      ASSERT_GT(sizes.size(), kMaximumWidth + 1) << name;
      EXPECT_EQ(sizes[0] & (kProgramMinimumSize | kProgramMaximumSize), kProgramMinimumSize | kProgramMaximumSize)
          << name;
      EXPECT_EQ(sizes[kMinimumWidth], sizes[kMaximumWidth]) << name << ": width";
      EXPECT_EQ(sizes[kMinimumWidth + 1], sizes[kMaximumWidth + 1]) << name << ": height";
      EXPECT_EQ(sizes[kMinimumWidth], static_cast<std::uint32_t>(window.width())) << name;
    }
    window.close();
    runDeferredDeletes();
  }
}

}  // namespace
}  // namespace dialog_testing
