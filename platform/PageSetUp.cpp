#include "platform/PageSetUp.h"

#include "platform/ModalShow.h"
#include "platform/TestHook.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <future>
#include <stdexcept>

namespace platform {
namespace {

    class PrinterPageSetUp final : public PageSetUp {
    public:
        PrinterPageSetUp()
            : m_printer(QPrinter::HighResolution)
        {
        }

        bool ShowDialog() override
        {
            QPageSetupDialog dialog(&m_printer, nullptr);
            return showModal(dialog) == QDialog::Accepted;
        }

        QPageLayout pageLayout() const override { return m_printer.pageLayout(); }
        int resolution() const override { return m_printer.resolution(); }

        void setLandscape(bool landscape) override
        {
            if (!m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait))
                throw std::runtime_error("the printer refuses the page orientation");
        }

    private:
        QPrinter m_printer;
    };

    std::unique_ptr<PageSetUp> makePrinterPageSetUp()
    {
        return std::make_unique<PrinterPageSetUp>();
    }

    PageSetUpMaker& currentMaker()
    {
        static PageSetUpMaker maker = makePrinterPageSetUp;
        return maker;
    }

    // A page set-up being made ahead, by the maker of that generation.
    struct Prefetch {
        std::future<std::unique_ptr<PageSetUp>> setUp;
        int generation = 0;
    };

    bool& usingPrinterMaker()
    {
        static bool printer = true;
        return printer;
    }

    int& makerGeneration()
    {
        static int generation = 0;
        return generation;
    }

    Prefetch& prefetched()
    {
        static Prefetch prefetch;
        return prefetch;
    }

} // namespace

PageGeometry pageGeometryOf(const QPageLayout& layout, int resolution)
{
    if (!layout.isValid() || resolution <= 0)
        throw std::runtime_error("the page set-up has no valid page");
    const QRect full = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    PageGeometry page;
    page.top = full.top() - printable.top();
    page.left = full.left() - printable.left();
    page.height = full.height();
    page.width = full.width();
    page.printableHeight = printable.height();
    page.printableWidth = printable.width();
    page.resolution = resolution;
    page.landscape = layout.orientation() == QPageLayout::Landscape;
    return page;
}

PageGeometry pageGeometryOf(const PageSetUp& pageSetUp)
{
    return pageGeometryOf(pageSetUp.pageLayout(), pageSetUp.resolution());
}

std::unique_ptr<PageSetUp> newPageSetUp()
{
    Prefetch& prefetch = prefetched();
    if (prefetch.setUp.valid()) {
        std::future<std::unique_ptr<PageSetUp>> ahead = std::move(prefetch.setUp);
        if (prefetch.generation == makerGeneration())
            return ahead.get();
        ahead.wait();
    }
    return currentMaker()();
}

void prefetchPageSetUp()
{
    Prefetch& prefetch = prefetched();
    // Only the printer's is worth it, and only it is known to be made safely
    // on another thread.
    if (prefetch.setUp.valid() || !usingPrinterMaker())
        return;
    prefetch.generation = makerGeneration();
    prefetch.setUp = std::async(std::launch::async, currentMaker());
}

void dropPrefetchedPageSetUp()
{
    Prefetch& prefetch = prefetched();
    if (!prefetch.setUp.valid())
        return;
    prefetch.setUp.wait();
    try {
        prefetch.setUp.get();
    } catch (const std::exception&) {
        // Nobody asked for it: its error does not matter either.
    }
}

PageSetUpMaker setPageSetUpMaker(PageSetUpMaker maker)
{
    ++makerGeneration();
    usingPrinterMaker() = !maker;
    return replaceHook(currentMaker(), std::move(maker), PageSetUpMaker(makePrinterPageSetUp));
}

} // namespace platform
