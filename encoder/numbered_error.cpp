#include "encoder/numbered_error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace encoder {
namespace {

QString executableName() {
  const QString path = QCoreApplication::instance() != nullptr
                           ? QCoreApplication::applicationFilePath()
                           : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return QFileInfo(path).completeBaseName();
}

}  // namespace

NumberedError::NumberedError(std::int32_t number, QString source, QString description)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      what_(QStringLiteral("%1 %2: %3").arg(number_).arg(source_, description_).toStdString()) {}

QString errorSource(QStringView name) { return executableName() + u'.' + name.toString(); }

}  // namespace encoder
