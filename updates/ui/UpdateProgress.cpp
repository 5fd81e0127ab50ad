/*
 * Shows the update's steps in one dialog, each call setting only what changes: showDownloading,
 * setReceived as bytes arrive, showVerifying, then showInstalling. The constructor sets no text,
 * so showDownloading must run first to give the window its title, status and Cancel label. Cancel
 * and Escape both go through reject, which does nothing while Cancel is disabled during
 * verification.
 */
#include "updates/ui/UpdateProgress.h"

#include "updates/ui/UpdateTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace updates {
namespace {

    constexpr int kProgressWidth = 420;
    constexpr double kMegabyte = 1024.0 * 1024.0;
    // The bar counts in bytes, or in kilobytes past what an int holds.
    constexpr qint64 kLargeUnit = 1024;

    // Gives binary megabytes with one decimal, written in the language's number format: 5,767,168
    // bytes gives 5.5 in English and 5,5 in French.
    QString megabytes(qint64 bytes) { return QLocale(updaterTexts().numbers).toString(bytes / kMegabyte, 'f', 1); }

} // namespace

UpdateProgress::UpdateProgress(QWidget* parent)
    : QDialog(parent)
    , m_status(new QLabel(this))
    , m_amount(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(this))
{
    setMinimumWidth(kProgressWidth);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_bar->setTextVisible(false);
    connect(m_cancel, &QPushButton::clicked, this, &UpdateProgress::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_amount, 1);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
}

void UpdateProgress::showDownloading()
{
    const UpdateTexts& t = updaterTexts();
    setWindowTitle(t.windowTitle);
    m_status->setText(t.downloading);
    m_cancel->setText(t.cancel);
    m_cancel->setEnabled(true);
    m_amount->clear();
    m_bar->setRange(0, 0);
}

void UpdateProgress::setReceived(qint64 received, qint64 total)
{
    // An unknown total (zero or less) keeps the busy bar and the blank amount that showDownloading
    // left.
    if (total <= 0)
        return;
    // The bar takes ints, so a total above the int maximum is counted in kilobytes. For example,
    // 3,000,000,000 bytes gives a range of 2,929,687, and 1,500,000,000 bytes received gives a
    // value of 1,464,843.
    const qint64 unit = total > std::numeric_limits<int>::max() ? kLargeUnit : 1;
    m_bar->setRange(0, static_cast<int>(total / unit));
    // received is clamped to total, so the value never passes the bar's maximum.
    m_bar->setValue(static_cast<int>(std::min(received, total) / unit));
    m_amount->setText(updaterTexts().progressOf.arg(megabytes(received), megabytes(total)));
}

void UpdateProgress::showVerifying()
{
    m_status->setText(updaterTexts().verifying);
    m_cancel->setEnabled(false);
    m_bar->setRange(0, 0);
}

void UpdateProgress::showInstalling()
{
    m_status->setText(updaterTexts().installing);
    // Until the new program has told its version, nothing has changed yet.
    m_cancel->setEnabled(true);
    m_bar->setRange(0, 0);
}

void UpdateProgress::reject()
{
    // While the file is being verified there is nothing to cancel.
    if (!m_cancel->isEnabled())
        return;
    hide();
    Q_EMIT cancelled();
}

} // namespace updates
