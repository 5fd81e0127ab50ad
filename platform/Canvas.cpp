#include "platform/Canvas.h"

#include "platform/Application.h"
#include "platform/FrameClock.h"

#include <QPaintEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>

#include <chrono>
#include <utility>

namespace platform {
namespace {
    // How much larger than the region its bounding rectangle may be: two
    // overlapping pictures of a moving sprite stay well within it.
    constexpr double kMaxAreaGrowth = 1.5;

    constexpr int kOverlayTextPixels = 28;
    constexpr int kOverlayPadding = 24;

    qint64 area(const QRect& rect)
    {
        return qint64(rect.width()) * rect.height();
    }
} // namespace

QRegion repaintArea(const QRegion& region)
{
    if (region.rectCount() <= 1)
        return region;
    const QRect bounds = region.boundingRect();
    qint64 covered = 0;
    for (const QRect& rect : region)
        covered += area(rect);
    return area(bounds) <= kMaxAreaGrowth * covered ? QRegion(bounds) : region;
}

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_deferredRepaint.setSingleShot(true);
    m_deferredRepaint.setTimerType(Qt::PreciseTimer);
    connect(&m_deferredRepaint, &QTimer::timeout, this, [this] { issuePending(Paint::Now); });
}

void Canvas::setBackdropMaker(BackdropMaker maker)
{
    m_backdropMaker = std::move(maker);
    m_backdrop = QPixmap();
    m_madeSize = QSize();
    m_madeRatio = 0;
    updateOpaqueness();
    update();
}

const QPixmap& Canvas::backdrop() const
{
    if (m_backdropMaker && (m_madeSize != size() || m_madeRatio != devicePixelRatio())) {
        m_madeSize = size();
        m_madeRatio = devicePixelRatio();
        m_backdrop = QPixmap();
        if (!size().isEmpty())
            runGuarded([this] { m_backdrop = m_backdropMaker(size(), devicePixelRatio()); });
    }
    return m_backdrop;
}

void Canvas::requestRepaint(const QRegion& region)
{
    // A paint asked for in this frame and not done yet takes the request in:
    // Qt merges it into that paint, which then shows the scene as it stands.
    if (m_paintAsked && FrameClock::currentFrame() == m_lastRequestedFrame) {
        paintArea(region, Paint::Posted);
        return;
    }
    if (region.isEmpty())
        m_pendingAll = true;
    else
        m_pending += region;
    // Paced ticks fall in frames of their own and are never held back, not
    // even by a wait for this frame that its timer has not ended yet: the
    // paint takes what waited.
    if (FrameClock::currentFrame() != m_lastRequestedFrame) {
        m_deferredRepaint.stop();
        issuePending(Paint::Now);
        return;
    }
    if (m_deferredRepaint.isActive())
        return;
    m_deferredRepaint.start(std::chrono::ceil<std::chrono::milliseconds>(FrameClock::untilNextFrame()));
}

void Canvas::requestPromptRepaint(const QRegion& region)
{
    const std::int64_t frame = FrameClock::currentFrame();
    if (frame == m_lastPromptFrame) {
        requestRepaint(region);
        return;
    }
    m_lastPromptFrame = frame;
    if (region.isEmpty())
        m_pendingAll = true;
    else
        m_pending += region;
    // Whatever waited for the next frame goes with it.
    m_deferredRepaint.stop();
    issuePending(Paint::Posted);
}

void Canvas::issuePending(Paint paint)
{
    m_lastRequestedFrame = FrameClock::currentFrame();
    m_paintAsked = true;
    // Taken first: a paint done at once may ask for the next one.
    const QRegion region = m_pendingAll ? QRegion() : m_pending;
    m_pending = QRegion();
    m_pendingAll = false;
    paintArea(region, paint);
}

void Canvas::paintArea(const QRegion& region, Paint paint)
{
    // Within a paint Qt refuses a repaint: the request is posted.
    const bool now = paint == Paint::Now && !m_painting;
    const auto ask = [this, now](const auto& area) { now ? repaint(area) : update(area); };
    if (region.isEmpty()) {
        now ? repaint() : update();
        return;
    }
    const QRegion painted = repaintArea(region);
    if (painted.rectCount() == 1)
        ask(painted.boundingRect());
    else
        ask(painted);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    ++m_paints;
    m_paintAsked = false;
    const QScopedValueRollback painting(m_painting, true);
    const QPixmap& backdrop = this->backdrop();
    QPainter painter(this);
    if (backdrop.isNull() && testAttribute(Qt::WA_OpaquePaintEvent)) {
        // A made backdrop failed: Qt painted nothing beneath.
        painter.fillRect(event->rect(), palette().window());
    } else if (!backdrop.isNull()) {
        // One rectangle at a time: under a plain rectangle Qt copies the
        // lines itself; under the whole region it hands them to its thread
        // pool, whose wake-ups cost more than the copy.
        for (const QRect& rect : event->region()) {
            painter.setClipRect(rect);
            painter.drawPixmap(0, 0, backdrop);
        }
        painter.setClipping(false);
    }
    if (m_paintHandler)
        runGuarded([&] { m_paintHandler(painter); });
    if (!m_overlayText.isEmpty())
        paintOverlay(painter);
}

void Canvas::setOverlayText(const QString& text)
{
    if (text == m_overlayText)
        return;
    // The old box's place, and the new one's, painted again.
    const QRect old = overlayRect();
    m_overlayText = text;
    update(old.united(overlayRect()));
}

QRect Canvas::overlayRect() const
{
    if (m_overlayText.isEmpty())
        return {};
    QFont font = this->font();
    font.setPixelSize(kOverlayTextPixels);
    const QSize text = QFontMetrics(font).size(Qt::TextSingleLine, m_overlayText);
    const QSize box = text + QSize(2 * kOverlayPadding, kOverlayPadding);
    QRect rect(QPoint(0, 0), box);
    rect.moveCenter(this->rect().center());
    return rect;
}

void Canvas::paintOverlay(QPainter& painter)
{
    const QRect box = overlayRect();
    painter.save();
    painter.setClipping(false);
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(QRectF(box), kOverlayPadding / 2.0, kOverlayPadding / 2.0);
    QFont font = this->font();
    font.setPixelSize(kOverlayTextPixels);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 225));
    painter.drawText(box, Qt::AlignCenter, m_overlayText);
    painter.restore();
}

void Canvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_backdropMaker && m_madeSize != size())
        m_backdrop = QPixmap(); // made again for the new size when needed
    updateOpaqueness();
}

void Canvas::updateOpaqueness()
{
    // A backdrop, made to cover the canvas, spares Qt painting the parent
    // beneath it.
    const bool covers = m_backdropMaker && !size().isEmpty();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

} // namespace platform
