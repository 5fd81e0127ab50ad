#pragma once

#include <QPageLayout>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A printer's page set-up: its page layout and resolution, and the
// platform's dialog that edits them. Any operation may throw.
class PageSetUp {
public:
    virtual ~PageSetUp() = default;

    // Shows the page-setup dialog without a parent window; true when the
    // user confirms it.
    virtual bool ShowDialog() = 0;
    virtual QPageLayout pageLayout() const = 0;
    // Dots per inch.
    virtual int resolution() const = 0;
    virtual void setLandscape(bool landscape) = 0;
};

// A page in dots at the printer's resolution. Top and left place the
// paper's corner relative to the printable area, as printers report them:
// zero or negative.
struct PageGeometry {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t printableHeight = 0;
    std::int32_t printableWidth = 0;
    std::int32_t resolution = 0;
    bool landscape = false;
};

// Throws when the layout or the resolution cannot describe a page.
PageGeometry pageGeometryOf(const QPageLayout& layout, int resolution);
PageGeometry pageGeometryOf(const PageSetUp& pageSetUp);

// A page set-up over the default printer (QPrinter and QPageSetupDialog).
std::unique_ptr<PageSetUp> newPageSetUp();

using PageSetUpMaker = std::function<std::unique_ptr<PageSetUp>()>;
// Tests make their own page set-ups. Returns the previous maker; an empty
// one restores the printer's.
PageSetUpMaker setPageSetUpMaker(PageSetUpMaker maker);

} // namespace platform
