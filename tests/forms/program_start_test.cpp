// Starting another program by name: found on PATH or by its path, arguments passed as a list, and
// a refusal for what is not an executable file.

#include "platform/forms/program_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ProgramStart : public testing::Test {
 protected:
  // An executable that writes each argument on a line of its own into "args.log".
  QString writeRecorder(const QString& name) {
    const QString path = dir_.filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + dir_.filePath("args.log").toUtf8() + "'\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
  }

  QStringList loggedArguments() const {
    QFile log(dir_.filePath(QStringLiteral("args.log")));
    if (!QTest::qWaitFor([&] { return log.exists() && log.size() > 0; }, 10000)) return {};
    EXPECT_TRUE(log.open(QIODevice::ReadOnly));
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir dir_;
};

TEST_F(ProgramStart, ArgumentsReachTheProgramAsTheyStandWithoutAShell) {
  const QString program = writeRecorder(QStringLiteral("recorder"));
  const QStringList arguments{QStringLiteral("a b"), QStringLiteral("$(touch x)"), QStringLiteral("'; ls")};
  ASSERT_TRUE(forms::startProgram(program, arguments));
  EXPECT_EQ(loggedArguments(), arguments);
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
}

TEST_F(ProgramStart, ABareNameIsLookedUpOnPath) {
  writeRecorder(QStringLiteral("recorder-on-path"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", dir_.path().toUtf8());
  const bool started = forms::startProgram(QStringLiteral("recorder-on-path"), {QStringLiteral("--tab=1")});
  qputenv("PATH", path);
  ASSERT_TRUE(started);
  EXPECT_EQ(loggedArguments(), QStringList{QStringLiteral("--tab=1")});
}

TEST_F(ProgramStart, WhatIsNoExecutableFileDoesNotStart) {
  QFile plain(dir_.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString cases[] = {dir_.filePath(QStringLiteral("missing")), plain.fileName(), dir_.path(),
                           QStringLiteral("no-such-program-anywhere")};
  for (const QString& program : cases) EXPECT_FALSE(forms::startProgram(program)) << program.toStdString();
}

}  // namespace
