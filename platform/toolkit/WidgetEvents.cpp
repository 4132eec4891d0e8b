#include "platform/toolkit/WidgetEvents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace toolkit {

namespace {

// Sees one kind of event of its parent before the parent does, and lets it through.
class EventWatcher : public QObject {
public:
    EventWatcher(QWidget* target, QEvent::Type type, std::function<void(QEvent*)> seen)
        : QObject(target), type_(type), seen_(std::move(seen)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_)
            seen_(event);
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void(QEvent*)> seen_;
};

} // namespace

void onDoubleClick(QWidget* target, std::function<void()> handler) {
    new EventWatcher(target, QEvent::MouseButtonDblClick,
                     [handler = std::move(handler)](QEvent*) { handler(); });
}

void onKeyChar(QWidget* target, std::function<void(QChar)> handler) {
    new EventWatcher(target, QEvent::KeyPress, [handler = std::move(handler)](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Not every platform gives the Delete key a text; the character it types is DEL.
        const QString typed = key->text().isEmpty() && key->key() == Qt::Key_Delete
                                  ? QString(QChar(127))
                                  : key->text();
        if (!typed.isEmpty())
            handler(typed.front());
    });
}

} // namespace toolkit
