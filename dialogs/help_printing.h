#pragma once
// Printing the help text file: its lines as they stand, one printed line per file line, below an
// empty heading line, on as many pages as they need.

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace dialogs {

// The file's lines without their line ends (CR LF, LF or CR; UTF-8 or Windows-1252 text); none
// when the file cannot be read.
std::optional<QStringList> readHelpLines(const QString& path);

// Prints the lines on printer: an empty 18-point line 4000 twips down the first page, then the
// lines in 12 points. Returns what went wrong, or an empty string once the job is sent; a job
// that fails part-way is aborted.
QString printHelpLines(QPrinter& printer, const QStringList& lines);

}  // namespace dialogs
