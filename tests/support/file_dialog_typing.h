#pragma once
// The user's part in the real file dialog of the dialog service: typing a name, confirming it, and
// answering the dialog's own question before it replaces a file.

#include <QString>
#include <QStringList>
#include <functional>

namespace testing_support {

// Once the service's file dialog is open: types typed into it and confirms it with its Save or
// Open button, after meanwhile() has set up whatever answers the dialog's questions. A dialog that
// does not take the name is cancelled.
void typeIntoTheFileDialog(const QString& typed, const std::function<void()>& meanwhile = [] {});

// A question box the dialog opens next is answered Yes, its text added to questions; none may open.
void answerTheQuestionYes(QStringList& questions);

}  // namespace testing_support
