#pragma once
// The tag texts are trimmed of blanks only: line breaks and other control characters at the ends
// of a text (the lines of the lyrics) stay.

#include <QString>
#include <QStringView>

namespace tags {

QString trimBlanks(QStringView text);

}  // namespace tags
