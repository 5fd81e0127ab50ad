#pragma once

#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace platform {

// A drawing surface with a backdrop picture shown beneath whatever the paint
// handler draws.
class Canvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(QPainter&)>;
    // Makes the backdrop for the canvas's size and pixel ratio: it must cover
    // the canvas.
    using BackdropMaker = std::function<QPixmap(QSize size, qreal devicePixelRatio)>;

    explicit Canvas(QWidget* parent = nullptr);

    // The backdrop is made again after each resize, when it is next painted
    // or read: several resizes before a paint (start-up has two) make it once.
    void setBackdropMaker(BackdropMaker maker);
    const QPixmap& backdrop() const;
    void setPaintHandler(PaintHandler handler) { m_paintHandler = std::move(handler); }

    // Asks for a repaint of the region (the whole canvas when empty); requests
    // are coalesced into at most one paint a frame. The frame's paint is done
    // there and then (repaint), with its flush: a paint posted through the
    // event loop costs an update request and a pass of the loop more at every
    // tick of a flight.
    void requestRepaint(const QRegion& region = {});
    // The same for what a key changed: asked for at once (posted, so that it
    // shows everything the key's event did), even in a frame that has had its
    // paint already, so that the key shows within the frame; a second one in
    // the same frame waits for the next, as other requests do.
    void requestPromptRepaint(const QRegion& region = {});

    std::int64_t paintCount() const { return m_paints; }

    // A quiet line of text centred over whatever is drawn, until set empty.
    void setOverlayText(const QString& text);
    QString overlayText() const { return m_overlayText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateOpaqueness();
    enum class Paint { Now, Posted };
    void issuePending(Paint paint);
    void paintArea(const QRegion& region, Paint paint);
    void paintOverlay(QPainter& painter);
    QRect overlayRect() const;

    mutable QPixmap m_backdrop;
    BackdropMaker m_backdropMaker;
    // What the made backdrop was made for; a size or ratio of none at first.
    mutable QSize m_madeSize;
    mutable qreal m_madeRatio = 0;
    PaintHandler m_paintHandler;
    QString m_overlayText;
    std::int64_t m_paints = 0;
    std::int64_t m_lastRequestedFrame = -1;
    std::int64_t m_lastPromptFrame = -1;
    QRegion m_pending;
    bool m_pendingAll = false;
    bool m_paintAsked = false; // issued and not painted yet
    bool m_painting = false; // within paintEvent
    QTimer m_deferredRepaint;
};

// What a repaint of the region paints: its bounding rectangle when that is
// not much larger, so that the paint is one backdrop copy, one clip and one
// transfer to the screen instead of one of each per piece; otherwise the
// region itself, so that far-apart pieces do not repaint what lies between.
QRegion repaintArea(const QRegion& region);

} // namespace platform
