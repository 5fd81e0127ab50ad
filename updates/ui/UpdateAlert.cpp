/*
 * Builds the window shown when a newer version is found: a heading, the new and running versions,
 * an optional install note, the release notes, and the Skip, Later and Install buttons. Every way
 * out goes through choose, whether a button, Escape or closing the window; choose hides the window
 * and emits chosen only the first time. Text from the feed goes into plain-text labels or into a
 * notes view that follows no links and loads no resources. The accessors give callers the buttons,
 * the labels and the notes document.
 */
#include "updates/ui/UpdateAlert.h"

#include "updates/core/ReleaseNotes.h"
#include "updates/core/ShownText.h"
#include "updates/ui/UpdateTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace updates {
namespace {

    constexpr int kIconSize = 64;
    constexpr QSize kNotesSize { 460, 200 };

    // Release notes come from the network: nothing they name is fetched.
    class NotesView : public QTextBrowser {
    public:
        using QTextBrowser::QTextBrowser;
        // Every resource type and address gives an empty QVariant, so images or style sheets the
        // notes refer to stay blank.
        QVariant loadResource(int, const QUrl&) override { return {}; }
    };

} // namespace

UpdateAlert::UpdateAlert(const SUAppcastItemMBS& item, const QString& runningVersion, const QString& installNote, QWidget* parent)
    : QDialog(parent)
{
    const UpdateTexts& t = updaterTexts();
    setWindowTitle(t.windowTitle);
    // The dialog is kept alive when closed, so its owner can still read it after chosen; deleting
    // it is left to its parent or owner.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* icon = new QLabel(this);
    // When the application has set no window icon, the style's information icon is used, so the
    // icon column is never empty.
    const QIcon appIcon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation) : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* heading = new QLabel(this);
    heading->setTextFormat(Qt::PlainText);
    heading->setText(t.foundHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The version the new program must report before it is put in place:
    // the feed's short version is checked by nothing, and could say anything.
    // From the feed: text, never markup, on one line.
    m_info = new QLabel(this);
    m_info->setTextFormat(Qt::PlainText);
    // %1 takes the feed's version after shownText and %2 the running version; with versions 2.1
    // and 2.0 the English text reads "… 2.1 is now available — you have 2.0. …".
    m_info->setText(t.foundInfo.arg(shownText(item.version), runningVersion));
    m_info->setWordWrap(true);
    if (!installNote.isEmpty()) {
        m_installNote = new QLabel(this);
        m_installNote->setTextFormat(Qt::PlainText);
        m_installNote->setText(installNote);
        m_installNote->setWordWrap(true);
    }
    auto* notesLabel = new QLabel(this);
    notesLabel->setTextFormat(Qt::PlainText);
    notesLabel->setText(t.releaseNotes);
    QFont smallBold = notesLabel->font();
    smallBold.setBold(true);
    notesLabel->setFont(smallBold);

    m_notes = new NotesView(this);
    m_notes->setOpenLinks(false);
    m_notes->setOpenExternalLinks(false);
    m_notes->setMinimumSize(kNotesSize);
    // Parsed and cleaned in a document that fetches nothing, not even a local file.
    auto* document = new NotesDocument(m_notes);
    document->setNotes(releaseNotesFor(item, t.notesAt));
    m_notes->setDocument(document);

    m_skip = new QPushButton(t.skipThisVersion, this);
    m_later = new QPushButton(t.remindMeLater, this);
    m_install = new QPushButton(t.installUpdate, this);
    // Install is the default, so Enter installs. Skip and Later do not become default when
    // focused, so Enter never skips a version.
    m_install->setDefault(true);
    m_install->setAutoDefault(true);
    m_skip->setAutoDefault(false);
    m_later->setAutoDefault(false);
    connect(m_install, &QPushButton::clicked, this, [this] { choose(Choice::Install); });
    connect(m_skip, &QPushButton::clicked, this, [this] { choose(Choice::Skip); });
    connect(m_later, &QPushButton::clicked, this, [this] { choose(Choice::Later); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_skip);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    buttons->addWidget(m_install);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(m_info);
    if (m_installNote)
        text->addWidget(m_installNote);
    text->addSpacing(8);
    text->addWidget(notesLabel);
    // Stretch 1 gives the notes all the spare height when the window grows.
    text->addWidget(m_notes, 1);
    text->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(text, 1);
    m_install->setFocus();
}

QString UpdateAlert::notesText() const
{
    return m_notes->toPlainText();
}

const QTextDocument& UpdateAlert::notesDocument() const
{
    return *m_notes->document();
}

void UpdateAlert::reject()
{
    // Closing the window is "later".
    choose(Choice::Later);
}

void UpdateAlert::choose(Choice choice)
{
    hide();
    // hide runs before the check, so a repeated click or Escape still hides the window, but chosen
    // is emitted once per dialog.
    if (m_chosen)
        return;
    m_chosen = true;
    Q_EMIT chosen(choice);
}

} // namespace updates
