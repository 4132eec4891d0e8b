#include "platform/toolkit/Dialogs.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using toolkit::ExistingFile;

// The save dialog the user really sees, driven as a user would: it asks before replacing a
// file that exists, and asks nothing when the file is one the program only appends to.
TEST(QtDialogs, ASaveDialogAsksAboutAnExistingFileOnlyWhenItWouldBeReplaced) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("results.xls");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        ExistingFile existing;
        bool asked;
    } cases[] = {{ExistingFile::AskBeforeReplacing, true}, {ExistingFile::AppendTo, false}};
    for (const auto& c : cases) {
        bool asked = false;
        QTimer user;
        user.setInterval(20);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QMessageBox*>(shown)) {
                asked = true;
                question->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(existing); // typed
                // Clicked from a fresh event, so that this timer keeps ticking while a question
                // the click raises waits for its answer.
                QTimer::singleShot(0, dialog, [dialog] {
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
                });
            }
        });
        user.start();
        toolkit::QtDialogs dialogs;
        const std::optional<QString> chosen = dialogs.SaveFile(dir.path(), "*.xls", c.existing);
        user.stop();
        EXPECT_EQ(chosen, existing);
        EXPECT_EQ(asked, c.asked);
    }
}
