// The flight benchmark's floor: a plain Qt window (Qt Widgets alone) of the
// game's size that, every 16 ms, moves a 64 x 86 sprite over a sky picture and
// repaints the sprite's old and new places, as a Qt program does: update()
// of both rectangles. Less than that no flying sprite costs on the display.
// Usage: bench_floor_window --rect X Y W H --fly MILLISECONDS
// Prints the shares of a core it took while flying ("flight-cpu-percent",
// "flight-main-percent") and its ticks, one "name value" a line.
#include "CpuClock.h"
#include "EventLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTickMs = 16;
constexpr QSize kSprite { 64, 86 };

class Floor : public QWidget {
public:
    Floor()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_sprite = QPixmap(QStringLiteral(ZUMBLO_SOURCE_RESOURCES "/Frelon_64x86.png"));
        if (m_sprite.isNull()) {
            m_sprite = QPixmap(kSprite);
            m_sprite.fill(Qt::darkYellow);
        }
        m_sprite = m_sprite.scaled(kSprite);
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(kTickMs);
        connect(&m_tick, &QTimer::timeout, this, [this] { step(); });
    }

    void fly(bool on) { on ? m_tick.start() : m_tick.stop(); }
    long long ticks() const { return m_ticks; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Stretched once, as the game stretches its sky once per resize.
        QPixmap sky(QStringLiteral(ZUMBLO_SOURCE_RESOURCES "/Ciel.jpg"));
        if (sky.isNull()) {
            sky = QPixmap(size());
            sky.fill(Qt::cyan);
        }
        m_sky = sky.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_at = QPoint(width() / 2, height() / 2);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawPixmap(event->rect(), m_sky, event->rect());
        painter.drawPixmap(m_at, m_sprite);
    }

private:
    void step()
    {
        ++m_ticks;
        const QRect before(m_at, kSprite);
        m_at += m_velocity;
        if (m_at.x() < 0 || m_at.x() + kSprite.width() > width())
            m_velocity.rx() = -m_velocity.x();
        if (m_at.y() < 0 || m_at.y() + kSprite.height() > height())
            m_velocity.ry() = -m_velocity.y();
        update(before);
        update(QRect(m_at, kSprite));
    }

    QPixmap m_sky;
    QPixmap m_sprite;
    QPoint m_at;
    QPoint m_velocity { 5, 5 };
    QTimer m_tick;
    long long m_ticks = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QRect place(0, 0, 650, 500);
    int flyMs = 10'000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rect") == 0 && i + 4 < argc) {
            place = QRect(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4]));
            i += 4;
        } else if (std::strcmp(argv[i], "--fly") == 0 && i + 1 < argc) {
            flyMs = std::atoi(argv[++i]);
        }
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Floor floor;
    floor.setGeometry(place);
    floor.show();
    // As the game's bench does: settled on the screen before the flight.
    bench::runEventLoopFor(300);

    const bench::CpuTimes start = bench::cpuTimesNow();
    floor.fly(true);
    bench::runEventLoopFor(flyMs);
    floor.fly(false);
    const bench::CpuShare flight = bench::cpuShareBetween(start, bench::cpuTimesNow());
    std::printf("flight-cpu-percent %.4f\nflight-main-percent %.4f\nflight-seconds %.3f\nticks %lld\n", flight.process,
        flight.mainThread, flight.wall, floor.ticks());
    return 0;
}
