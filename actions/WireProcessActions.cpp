// Connects the process items of the results menu to their handlers.

#include "app/paBrindles.h"

#include <QAction>
#include <QEvent>
#include <QPlainTextEdit>

namespace {

// Keeps the client's output over the whole SQL text area while that area
// changes size, as the memo is not part of the area's layout.
class FillParent : public QObject {
public:
    explicit FillParent(QWidget* child) : QObject(child), child_(child) {
        child->parentWidget()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == child_->parentWidget() && event->type() == QEvent::Resize)
            child_->setGeometry(child_->parentWidget()->rect());
        return false;
    }

private:
    QWidget* child_;
};

} // namespace

void TfmBrindle::wireProcessActions() {
    new FillParent(meOneByOne);
    connect(KillSpid1, &QAction::triggered, this, &TfmBrindle::KillSpid1Click);
    connect(ShowPlan1, &QAction::triggered, this, &TfmBrindle::ShowPlan1Click);
    connect(ShowStack1, &QAction::triggered, this, &TfmBrindle::ShowStack1Click);
}
