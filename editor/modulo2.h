#pragma once
// Starting the outside karaoke converter: a program of the program folder, run with an argument
// list (no shell, so no path needs quoting) and waited for while the window keeps answering.

#include <QString>
#include <QStringList>

namespace partivo {

struct ExternalRun {
  enum class Outcome {
    Finished,       // ended by itself; exitCode says how
    FailedToStart,  // missing, not executable
    Crashed,        // ended by a signal
    TimedOut,       // still running at the time limit, and ended then
  };
  Outcome outcome = Outcome::FailedToStart;
  int exitCode = -1;
  QString errorOutput;  // what the program wrote on standard error, or why it could not start

  bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
  // One line for the user on what went wrong; empty after success.
  QString failureText() const;
};

// Runs program with arguments in workingFolder and waits until it ends, at most timeoutMs, running
// the window's message loop meanwhile; a program still running then is killed.
ExternalRun RunExternalProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                               int timeoutMs);

}  // namespace partivo
