// Pictures on screens of any device pixel ratio: the file each is drawn from,
// the size the scene sees, and what reaches the screen. CTest runs this
// program at the ratios 1, 1.5 and 2 (QT_SCALE_FACTOR).
#include "game/MW.h"
#include "game/Media.h"
#include "game/PictureSource.h"
#include "platform/PictureShape.h"
#include "platform/ResourcesFolder.h"
#include "shell/App.h"
#include "shell/SplashScreen.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// The ratio this run was started at.
double runRatio()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// What the game gives a screen of the run's ratio: 1 or the @2x twin's 2.
double pictureRatio()
{
    return runRatio() > 1.0 ? 2.0 : 1.0;
}

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect paintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

using Accessor = std::function<const QPixmap*()>;

} // namespace

Q_DECLARE_METATYPE(Accessor)

class TestHiDpi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testsupport::resetGlobals(); }
    void cleanup() { testsupport::resetGlobals(); }

    void theSourceFollowsTheScreensRatio_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<double>("screenRatio");
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("sourceRatio");
        QTest::newRow("1") << "Gun.png" << 1.0 << "Gun.png" << 1.0;
        QTest::newRow("below 1") << "Icon128.jpg" << 0.75 << "Icon128.jpg" << 1.0;
        QTest::newRow("1.25") << "Frelon_64x86.png" << 1.25 << "Frelon_64x86@2x.png" << 2.0;
        QTest::newRow("1.5") << "Ciel.jpg" << 1.5 << "Ciel@2x.jpg" << 2.0;
        QTest::newRow("2, a name with a blank") << "A Dog.jpg" << 2.0 << "A Dog@2x.jpg" << 2.0;
        // Only a 2x twin exists: finer screens scale it up.
        QTest::newRow("3") << "Explosion_256x256.png" << 3.0 << "Explosion_256x256@2x.png" << 2.0;
    }
    void theSourceFollowsTheScreensRatio()
    {
        QFETCH(QString, fileName);
        QFETCH(double, screenRatio);
        QFETCH(QString, source);
        QFETCH(double, sourceRatio);
        const Media::PictureSource chosen = Media::pictureSourceFor(fileName, screenRatio);
        QCOMPARE(chosen.fileName, source);
        QCOMPARE(chosen.devicePixelRatio, sourceRatio);
        // Every twin the choice can name is shipped.
        QVERIFY2(QFileInfo::exists(platform::resourcePath(chosen.fileName)), qPrintable(chosen.fileName));
    }

    void theRunIsAtItsScaleFactor()
    {
        // Otherwise the cases below would check ratio 1 three times.
        QCOMPARE(Media::screenRatio(), runRatio());
    }

    void picturesKeepTheirSizeWithTheScreensSharpness_data()
    {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Frelon_64x86") << Accessor(Media::Frelon_64x86) << QSize(64, 86);
        QTest::newRow("Gun") << Accessor(Media::Gun) << QSize(136, 48);
        QTest::newRow("Explosion") << Accessor(Media::Explosion) << QSize(256, 256);
        QTest::newRow("Ciel") << Accessor(Media::Ciel) << QSize(1280, 800);
        QTest::newRow("ADog") << Accessor(Media::ADog) << QSize(1000, 650);
        QTest::newRow("Icon128") << Accessor(Media::Icon128) << QSize(128, 128);
    }
    void picturesKeepTheirSizeWithTheScreensSharpness()
    {
        QFETCH(Accessor, accessor);
        QFETCH(QSize, size);
        for (const bool prefetched : { false, true }) {
            Media::clear();
            if (prefetched)
                Media::prefetchPictures();
            const QPixmap* picture = accessor();
            QVERIFY(picture);
            QCOMPARE(picture->deviceIndependentSize(), QSizeF(size));
            QCOMPARE(picture->devicePixelRatio(), pictureRatio());
            QCOMPARE(picture->size(), size * pictureRatio());
        }
    }

    void withoutItsTwinAPictureIsStillThere()
    {
        testsupport::ResourcesWithout resources({ QStringLiteral("Frelon_64x86@2x.png") });
        const QPixmap* hornet = Media::Frelon_64x86();
        QVERIFY(hornet);
        QCOMPARE(hornet->size(), QSize(64, 86));
        QCOMPARE(hornet->devicePixelRatio(), 1.0);
    }

    void theHornetIsDrawnFromItsOwnPixelsAtItsLogicalSize()
    {
        const double ratio = runRatio();
        const QPixmap* hornet = Media::Frelon_64x86();
        QVERIFY(hornet);
        // Logical top-left (68, 58): whole device pixels at each ratio run.
        const QPointF centre(100, 101);
        QImage screen(QSize(200, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::transparent);
        {
            QPainter painter(&screen);
            platform::PictureShape { *hornet, 0.0 }.drawCentredAt(painter, centre);
        }
        const QRect logical(68, 58, 64, 86);
        const QRect device(logical.topLeft() * ratio, logical.size() * ratio);
        // Inside the hornet's logical box, as large as the file's hornet at the screen's scale.
        const Media::PictureSource source = Media::pictureSourceFor(QStringLiteral("Frelon_64x86.png"), ratio);
        const QImage file = argb(QImage(platform::resourcePath(source.fileName)));
        const QSizeF expected = QSizeF(paintedArea(file).size()) * (ratio / source.devicePixelRatio);
        const QRect painted = paintedArea(screen);
        QVERIFY(device.contains(painted));
        QVERIFY2(std::abs(painted.width() - expected.width()) <= 2 && std::abs(painted.height() - expected.height()) <= 2,
            qPrintable(QStringLiteral("painted %1 x %2").arg(painted.width()).arg(painted.height())));
        // At whole ratios the file's own pixels reach the screen one to one.
        if (ratio == std::floor(ratio))
            QCOMPARE(argb(screen.copy(device)), file);
        QCOMPARE(platform::PictureShape({ *hornet, 0.0 }).boundsAt(centre), logical.adjusted(-1, -1, 1, 1));
    }

    void theSceneIsLaidOutInLogicalPixels()
    {
        MW& mw = MW::instance();
        mw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mw));
        // A 384 x 344 canvas leaves a 64 x 86 hornet one place only: (128, 86).
        // A hornet counted in device pixels would be put at its ranges' low ends.
        mw.setContentSize({ 384 + 40, 344 + 14 + 20 });
        QCOMPARE(mw.Cnvs().size(), QSize(384, 344));
        mw.ResetExplosion();
        QCOMPARE(QPoint(mw.scene().FrelonX, mw.scene().FrelonY), QPoint(128, 86));

        // The sky is stretched once into a backdrop as fine as the screen.
        mw.setContentSize({ 700, 500 });
        const QPixmap& backdrop = mw.Cnvs().backdrop();
        QCOMPARE(backdrop.devicePixelRatio(), runRatio());
        QCOMPARE(backdrop.size(), QSize(static_cast<int>(std::ceil(660 * runRatio())), static_cast<int>(std::ceil(466 * runRatio()))));
        QVERIFY(backdrop.deviceIndependentSize().width() >= 660 && backdrop.deviceIndependentSize().height() >= 466);
    }

    void theSplashBackdropIsAsFineAsTheScreenAndFillsIt()
    {
        SplashScreen& splash = SplashScreen::instance();
        App::instance()->SetBgkPicture(Media::require(Media::ADog(), "ADog"), splash);
        const QPixmap backdrop = splash.palette().brush(QPalette::Window).texture();
        QCOMPARE(backdrop.devicePixelRatio(), runRatio());
        QCOMPARE(backdrop.deviceIndependentSize().toSize(), SplashScreen::kSize);
        // What the window shows is that backdrop at its logical size, not tiled
        // or enlarged: its corner right of and below the texts.
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QImage shown = argb(splash.grab().toImage());
        const QRect corner(QPoint(486, 148) * runRatio(), QSize(12, 12) * runRatio());
        QCOMPARE(shown.copy(corner), argb(backdrop.toImage()).copy(corner));
        splash.hide();
    }
};

ZUMBLO_TEST_MAIN_WITH(TestHiDpi, App)
#include "test_hidpi.moc"
