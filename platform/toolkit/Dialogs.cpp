#include "platform/toolkit/Dialogs.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace toolkit {

// QtDialogs answers the Dialogs interface with Qt's modal dialogs, each parented to owner_. A
// cancelled file or font dialog comes back as an empty optional.
MsgResult QtDialogs::MessageBox(MsgKind kind, const QString& text, MsgButtons buttons) {
    // Indexed by MsgKind's order (Error, Warning, Information, Confirmation), so the two must stay
    // in step.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Warning,
                                                  QMessageBox::Information, QMessageBox::Question};
    QMessageBox box(
        icons[int(kind)], QString(), text,
        buttons == MsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, owner_);
    const int pressed = box.exec();
    // An Ok box reports Ok however it was closed.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    // Anything other than Yes, such as closing the box, counts as No.
    return pressed == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

std::optional<QString> QtDialogs::SaveFile(const QString& initialDir, const QString& fileName,
                                           ExistingFile existing) {
    // For AppendTo, the dialog does not ask before accepting a file that already exists.
    const QFileDialog::Options options = existing == ExistingFile::AppendTo
                                             ? QFileDialog::DontConfirmOverwrite
                                             : QFileDialog::Options();
    const QString chosen = QFileDialog::getSaveFileName(
        owner_, QString(), initialDir + u'/' + fileName, QString(), nullptr, options);
    // Qt returns an empty path when the user cancels.
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

std::optional<QString> QtDialogs::OpenFile(const QString& initialDir, const QString& fileName) {
    const QString chosen =
        QFileDialog::getOpenFileName(owner_, QString(), initialDir + u'/' + fileName);
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

std::optional<QFont> QtDialogs::ChooseFont(const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, owner_);
    // ok is false when the user cancels, whatever font the dialog returned.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

void QtDialogs::Popup(QMenu& menu, QPoint screenPos) {
    // popup shows the menu and returns at once, without waiting for a choice.
    menu.popup(screenPos);
}

void QtDialogs::ShellOpen(const QString& path) {
    // The file opens in the desktop's default application for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace toolkit
