#pragma once

#include <QLabel>

// A label that acts as a link: blue, underlined, a pointing hand while the
// mouse is over it; a press emits pressed() and is not tracked further.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
