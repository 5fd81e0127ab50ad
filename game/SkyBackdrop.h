#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <functional>
#include <future>

// The canvas's backdrop: the sky stretched to the canvas's size. Stretching
// a window-sized sky takes milliseconds, so it starts on another thread as
// soon as a new size is known, and the paint that needs it finds it made
// instead of making it while the window waits.
class SkyBackdrop {
public:
    // Safe on any thread: the sky stretched over size, in physical pixels
    // at ratio.
    static QImage stretch(const QImage& sky, QSize size, qreal devicePixelRatio);

    // Starts making the backdrop for that size and ratio.
    void prepare(const QImage& sky, QSize size, qreal devicePixelRatio);
    // The backdrop: the prepared one when it is for that size and ratio
    // (waiting for it to be done), made now from sky() otherwise.
    QPixmap take(QSize size, qreal devicePixelRatio, const std::function<QImage()>& sky);

private:
    QSize m_size;
    qreal m_ratio = 0;
    std::shared_future<QImage> m_made;
};
