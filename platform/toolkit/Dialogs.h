#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <optional>

class QMenu;
class QWidget;

// Every modal question the window asks goes through this interface, so tests
// answer from a script instead of blocking on a real dialog.
namespace toolkit {

enum class MsgKind { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };
// What a save dialog makes of a file that exists: one to be replaced is confirmed first;
// one the program only appends to is taken as it is, since nothing in it is lost.
enum class ExistingFile { AskBeforeReplacing, AppendTo };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult MessageBox(MsgKind kind, const QString& text, MsgButtons buttons) = 0;
    virtual std::optional<QString>
    SaveFile(const QString& initialDir, const QString& fileName,
             ExistingFile existing = ExistingFile::AskBeforeReplacing) = 0;
    virtual std::optional<QString> OpenFile(const QString& initialDir, const QString& fileName) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    virtual void Popup(QMenu& menu, QPoint screenPos) = 0;
    virtual void ShellOpen(const QString& path) = 0;
};

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    MsgResult MessageBox(MsgKind kind, const QString& text, MsgButtons buttons) override;
    std::optional<QString> SaveFile(const QString& initialDir, const QString& fileName,
                                    ExistingFile existing) override;
    std::optional<QString> OpenFile(const QString& initialDir, const QString& fileName) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    void Popup(QMenu& menu, QPoint screenPos) override;
    void ShellOpen(const QString& path) override;

private:
    QWidget* owner_;
};

} // namespace toolkit
