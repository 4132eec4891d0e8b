#pragma once

#include <QLabel>

// A panel of the status bar. Its text is centred while it fits; a longer text
// is cut at its end, never at both ends, so that its beginning stays readable.
namespace toolkit {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit
