/*
 * Fills App's page metrics from the print system, or from a 72 dpi fallback when it fails or is
 * cancelled. The set-up object is created on first need and kept in PtrSp. takePage and
 * takeFallbackPage set the resolutions and printable sizes. PrinterSetUp and DefaultPrinter end
 * with SetPixelsPerMM, which reads those resolutions; UpdatePageMetrics leaves that call to its
 * caller. SetVirtualPaper then turns the printable size into screen pixels at Scale.
 */
#include "shell/App.h"

#include "shell/PageMetrics.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPage, "zumblo.page")
} // namespace

platform::PageSetUp& App::pageSetUp()
{
    // Created only on the first call, so the print system is loaded only when a page is needed.
    if (!PtrSp)
        PtrSp = platform::newPageSetUp();
    return *PtrSp;
}

void App::takePage(const platform::PageGeometry& page)
{
    // One resolution serves both axes.
    HorizontalResolution = page.resolution;
    VerticalResolution = page.resolution;
    PageHeight = page.height;
    PageWidth = page.width;
    PrintableHeightInPixels = page.printableHeight;
    PrintableWidthInPixels = page.printableWidth;
}

// Only the resolutions and the printable area change; page size and margins keep their earlier
// values.
void App::takeFallbackPage()
{
    HorizontalResolution = PageMetrics::kFallbackResolution;
    VerticalResolution = PageMetrics::kFallbackResolution;
    const QSize printable = PageMetrics::fallbackPrintableArea(Orientation);
    PrintableWidthInPixels = printable.width();
    PrintableHeightInPixels = printable.height();
}

void App::PrinterSetUp()
{
    // The dialog opens on the default page, in the orientation in force.
    readPendingPage();
    // Cleared first, so an exception or a cancel leaves it false.
    PrinterExist = false;
    bool confirmed = false;
    try {
        platform::PageSetUp& setUp = pageSetUp();
        if (setUp.ShowDialog()) {
            const platform::PageGeometry page = platform::pageGeometryOf(setUp);
            PageTop = page.top;
            PageLeft = page.left;
            takePage(page);
            PrinterExist = true;
            // The orientation follows the page confirmed in the dialog.
            Orientation = page.landscape ? PageMetrics::kLandscape : PageMetrics::kPortrait;
            confirmed = true;
        }
    } catch (const std::exception& error) {
        qCInfo(lcPage) << "page set-up failed:" << error.what();
    }
    if (!confirmed) {
        // A cancel is taken as an error: landscape at 72 dpi. The page itself
        // keeps its earlier geometry.
        PrinterExist = false;
        Orientation = PageMetrics::kLandscape;
        takeFallbackPage();
    }
    SetPixelsPerMM();
}

void App::DefaultPrinter()
{
    PrinterExist = false;
    try {
        platform::PageSetUp& setUp = pageSetUp();
        // The orientation is pushed before the geometry is read, and oriented turns a page still
        // reported the other way round.
        setUp.setLandscape(Orientation == PageMetrics::kLandscape);
        const platform::PageGeometry page = PageMetrics::oriented(platform::pageGeometryOf(setUp), Orientation);
        PageTop = page.top;
        PageLeft = page.left;
        takePage(page);
        PrinterExist = true;
    } catch (const std::exception& error) {
        qCInfo(lcPage) << "no default page set-up:" << error.what();
        takeFallbackPage();
    }
    SetPixelsPerMM();
}

void App::UpdatePageMetrics()
{
    // The set-up is read again only if a printer was found earlier; a failure clears PrinterExist
    // and falls back.
    if (PrinterExist) {
        try {
            platform::PageSetUp& setUp = pageSetUp();
            setUp.setLandscape(Orientation == PageMetrics::kLandscape);
            takePage(PageMetrics::oriented(platform::pageGeometryOf(setUp), Orientation));
            return;
        } catch (const std::exception& error) {
            qCInfo(lcPage) << "page set-up failed:" << error.what();
            PrinterExist = false;
        }
    }
    takeFallbackPage();
}

void App::SetPixelsPerMM()
{
    // At 72 dpi this gives 72 / 25.4, about 2.83 pixels per millimetre.
    HPixelsPerMM = HorizontalResolution / PageMetrics::kMillimetresPerInch;
    VPixelsPerMM = VerticalResolution / PageMetrics::kMillimetresPerInch;
}

void App::SetVirtualPaper()
{
    // A resolution or Scale that is not positive gives 0 pixels.
    VirtualPaperHeightInit_InPixels = PageMetrics::screenPixels(PrintableHeightInPixels, VerticalResolution, Scale);
    VirtualPaperWidthInit_InPixels = PageMetrics::screenPixels(PrintableWidthInPixels, HorizontalResolution, Scale);
}

bool App::_FilePrtOptions_Action()
{
    PrinterSetUp();
    return false;
}
