/*
 * Shows a busy bar under a bold status line while a check runs. Cancel, Escape and closing the
 * window all reach reject, which hides the dialog and emits cancelled.
 */
#include "updates/ui/UpdateChecking.h"

#include "updates/ui/UpdateTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace updates {
namespace {

    constexpr int kCheckingWidth = 320;

} // namespace

UpdateChecking::UpdateChecking(QWidget* parent)
    : QDialog(parent)
    , m_status(new QLabel(this))
    , m_cancel(new QPushButton(this))
{
    const UpdateTexts& t = updaterTexts();
    setWindowTitle(t.windowTitle);
    setMinimumWidth(kCheckingWidth);
    m_status->setText(t.checking);
    m_status->setTextFormat(Qt::PlainText);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_cancel->setText(t.cancel);
    m_cancel->setAutoDefault(false);
    auto* bar = new QProgressBar(this);
    // A 0..0 range turns the bar into an indeterminate busy indicator, since no amount is known.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    connect(m_cancel, &QPushButton::clicked, this, &UpdateChecking::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(bar);
    layout->addLayout(buttons);
}

void UpdateChecking::reject()
{
    hide();
    // QDialog::reject is not called, so no result is set and neither rejected nor finished is
    // emitted; cancelled is the only signal.
    Q_EMIT cancelled();
}

} // namespace updates
