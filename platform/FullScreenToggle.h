#pragma once

#include <QLayout>
#include <QObject>
#include <QRect>
#include <QSize>

#include <optional>

class QAction;
class QWidget;

// A window's full-screen toggle: F11 switches, Esc leaves, both only while
// the window is active. A window fixed to its size has its limits lifted
// while it fills the screen and put back when it leaves, at its earlier
// place and size.
class FullScreenToggle : public QObject {
    Q_OBJECT
public:
    // The window's toggle, made at the first call (one per window).
    static FullScreenToggle& of(QWidget& window);

    void setAllowed(bool allowed);
    bool isAllowed() const;
    void toggle();
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FullScreenToggle(QWidget& window);

    struct Limits {
        QRect normalGeometry;
        QSize minimum;
        QSize maximum;
        QSize centralMinimum;
        QSize centralMaximum;
        QLayout::SizeConstraint constraint = QLayout::SetDefaultConstraint;
    };

    void enter();
    // Full screen entered without F11: the limits go now.
    void fillScreen();
    void liftLimits();
    void liftLimits(const QRect& normalGeometry);
    void restoreLimits();

    QWidget& m_window;
    QAction* m_toggle;
    QAction* m_leave;
    std::optional<Limits> m_saved;
    // Where the window last stood in its normal state.
    QRect m_normalGeometry;
};
