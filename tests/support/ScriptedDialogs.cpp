/*
 * Stands in for the toolkit's dialogs: each call records its arguments in a public vector and
 * takes its answer from the front of the matching queue, so a test queues answers in the order the
 * window will ask.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QMenu>

namespace toolkit {

MsgResult ScriptedDialogs::MessageBox(MsgKind kind, const QString& text, MsgButtons buttons) {
    messages.push_back({kind, text, buttons});
    // An Ok-only box answers Ok without taking a queued answer, so answers holds replies only for
    // boxes that ask a question.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    // An empty queue answers No so the test runs on.
    if (answers.empty())
        return MsgResult::No;
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::nextFile(const FileRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty())
        return std::nullopt;
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    // A queued empty name still uses up its place and reads as cancel.
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<QString> ScriptedDialogs::SaveFile(const QString& initialDir, const QString& fileName,
                                                 ExistingFile existing) {
    return nextFile({initialDir, fileName, existing});
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& initialDir,
                                                 const QString& fileName) {
    // Open requests record no existing-file choice, which tells them apart from save requests in
    // fileRequests.
    return nextFile({initialDir, fileName, std::nullopt});
}

std::optional<QFont> ScriptedDialogs::ChooseFont(const QFont&) {
    if (fontAnswers.empty())
        return std::nullopt;
    std::optional<QFont> answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::Popup(QMenu& menu, QPoint screenPos) {
    // Only the menu's captions, enabled flags and position are recorded; no action is triggered.
    PopupShown shown{{}, {}, screenPos};
    for (QAction* action : menu.actions()) {
        shown.captions.append(action->text());
        shown.enabled.push_back(action->isEnabled());
    }
    popups.push_back(shown);
}

} // namespace toolkit
