#pragma once

// The dialogs of a window under test.

#include "platform/toolkit/Dialogs.h"

#include <QFont>
#include <QPoint>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace toolkit {

// Answers from queues and records what was asked; an empty queue answers
// OK / No / cancel, so a test never blocks.
class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        MsgKind kind;
        QString text;
        MsgButtons buttons;
    };
    struct FileRequest {
        QString initialDir;
        QString fileName;
        std::optional<ExistingFile> existing; // save dialogs only
    };
    struct PopupShown {
        QStringList captions;
        std::vector<bool> enabled;
        QPoint position;
    };

    std::deque<MsgResult> answers;
    std::deque<QString> fileAnswers; // an empty name cancels the dialog
    std::deque<std::optional<QFont>> fontAnswers;

    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<PopupShown> popups;
    QStringList shellOpened;

    MsgResult MessageBox(MsgKind kind, const QString& text, MsgButtons buttons) override;
    std::optional<QString> SaveFile(const QString& initialDir, const QString& fileName,
                                    ExistingFile existing) override;
    std::optional<QString> OpenFile(const QString& initialDir, const QString& fileName) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    void Popup(QMenu& menu, QPoint screenPos) override;
    void ShellOpen(const QString& path) override { shellOpened.append(path); }

private:
    std::optional<QString> nextFile(const FileRequest& request);
};

} // namespace toolkit
