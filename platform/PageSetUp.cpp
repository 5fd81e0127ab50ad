/*
 * Wraps a high-resolution QPrinter behind the PageSetUp interface and turns a page layout into
 * PageGeometry in device dots. newPageSetUp builds set-ups through a replaceable maker held in a
 * function-local static, so tests can substitute their own. pageGeometryOf reads the layout and
 * resolution from any PageSetUp.
 */
#include "platform/PageSetUp.h"

#include "platform/ModalShow.h"
#include "platform/TestHook.h"

#include <QPageSetupDialog>
#include <QPrinter>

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
            // Each call builds a fresh dialog over the same printer, so what the user confirms
            // stays in m_printer for later pageLayout and resolution calls.
            QPageSetupDialog dialog(&m_printer, nullptr);
            return showModal(dialog) == QDialog::Accepted;
        }

        QPageLayout pageLayout() const override { return m_printer.pageLayout(); }
        int resolution() const override { return m_printer.resolution(); }

        void setLandscape(bool landscape) override
        {
            // setPageOrientation returns false when the printer cannot take the orientation; that
            // is turned into an exception rather than ignored.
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

} // namespace

PageGeometry pageGeometryOf(const QPageLayout& layout, int resolution)
{
    if (!layout.isValid() || resolution <= 0)
        throw std::runtime_error("the page set-up has no valid page");
    const QRect full = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    PageGeometry page;
    // The printable rect is inset by the margins: with the full rect at 0 and the printable one
    // starting at 50, top = 0 - 50 = -50.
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
    return currentMaker()();
}

PageSetUpMaker setPageSetUpMaker(PageSetUpMaker maker)
{
    return replaceHook(currentMaker(), std::move(maker), PageSetUpMaker(makePrinterPageSetUp));
}

} // namespace platform
