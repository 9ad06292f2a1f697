#include "tests/dialogs/dialog_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

namespace dialog_testing {

void DialogTest::TearDown() {
  if (dialogs::frmAbout* about = dialogs::loadedAbout()) about->close();
  if (dialogs::formp3* help = dialogs::loadedHelp()) help->close();
  runDeferredDeletes();
}

void DialogTest::runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void DialogTest::writeHelpFile(const QByteArray& bytes) const {
  QFile file(folder_.file(QStringLiteral("leggimi.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace dialog_testing
