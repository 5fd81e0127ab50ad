// Release notes a feed could send to hang or crash the update window: each
// case parsed, cleaned and laid out as the window does, at its width, the
// median of a few runs. The last line is the slowest case, which must stay
// within 100 ms, and its ratio to ordinary notes of the same size measured in
// the same run. Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_notes
#include "updates/core/AppcastParser.h"
#include "updates/core/ReleaseNotes.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype kNotes = 64 * 1024;
// The notes' width in the update window.
constexpr int kWidth = 460;
constexpr int kRuns = 5;
constexpr double kBoundMs = 100;

// `unit` repeated to just under the notes' limit.
QString filled(const QString& head, const QString& unit, const QString& tail = {})
{
    QString text = head;
    while (text.toUtf8().size() + unit.toUtf8().size() + tail.toUtf8().size() <= kNotes)
        text += unit;
    return text + tail;
}

// The notes of an item, from a feed as the updater reads it.
updates::ReleaseNotes notesOf(const QString& description, const QString& notesLink = {})
{
    const QString link = notesLink.isEmpty() ? QString() : QStringLiteral("<sparkle:releaseNotesLink>%1</sparkle:releaseNotesLink>").arg(notesLink);
    const QString feed = QStringLiteral("<rss xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel><item>"
                                        "<sparkle:version>1.1.0</sparkle:version>%1<description><![CDATA[%2]]></description>"
                                        "<enclosure url=\"https://e.org/z\" length=\"3\" sparkle:edSignature=\"c2ln\"/></item></channel></rss>")
                             .arg(link, description);
    const updates::AppcastResult parsed = updates::parseAppcast(feed.toUtf8());
    if (!parsed.appcast || parsed.appcast->items.isEmpty())
        qFatal("the bench's feed does not read: %s", qPrintable(parsed.error));
    return updates::releaseNotesFor(parsed.appcast->items.first(), QStringLiteral("The release notes are at:\n%1"));
}

double layoutMs(const updates::ReleaseNotes& notes)
{
    std::vector<double> runs;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        updates::NotesDocument document;
        document.setNotes(notes);
        document.setTextWidth(kWidth);
        document.documentLayout()->documentSize();
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::nth_element(runs.begin(), runs.begin() + kRuns / 2, runs.end());
    return runs[kRuns / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString words = QStringLiteral("Faster hornets and a quieter bee. ");
    const updates::ReleaseNotes ordinary = notesOf(filled({}, "<p>" + words + words + "</p>"));
    struct Case {
        const char* name;
        updates::ReleaseNotes notes;
    };
    const std::vector<Case> cases {
        { "tables nested 22 deep", notesOf(QString("<table><tr><td>").repeated(22) + "x" + QString("</td></tr></table>").repeated(22)) },
        { "tables nested to 64 KiB", notesOf(filled({}, "<table><tr><td>", "x")) },
        { "cellpadding 30000000", notesOf("<table cellpadding=30000000><tr><td>x</td></tr></table>") },
        { "2,000 cells of colspan 1000", notesOf("<table><tr>" + QString("<td colspan=1000>x</td>").repeated(2000) + "</tr></table>") },
        { "notes link of 400,000 characters", notesOf({}, "https://e.org/" + QString(400000, 'n')) },
        { "notes link of 2 KiB", notesOf({}, "https://e.org/" + QString(2000, 'n')) },
        { "bold nested to 64 KiB", notesOf(filled({}, "<b>", "x")) },
        { "lists nested to 64 KiB", notesOf(filled({}, "<ul><li>", "x")) },
        { "one list of 64 KiB", notesOf(filled("<ul>", "<li>x</li>", "</ul>")) },
        { "64 KiB of line breaks", notesOf(filled("<p>", "<br>", "</p>")) },
        { "64 KiB of headings", notesOf(filled({}, "<h1>x</h1>")) },
        { "one word of 64 KiB, HTML", notesOf(filled("<p>", "w", "</p>")) },
        { "one word of 64 KiB, text", notesOf(filled({}, "w")) },
        { "64 KiB of unknown elements", notesOf(filled("<p>", "<x y=z>")) },
        { "bold and plain, 64 KiB in turn", notesOf(filled("<p>", "<b>x</b>y")) },
        { "lists 8 deep, again and again", notesOf(filled({}, "<ul><li><ol><li><ul><li><ol><li>x</li></ol></li></ul></li></ol></li></ul>")) },
        { "64 KiB of lines, text", notesOf(filled({}, "x\n")) },
    };
    const double baseline = layoutMs(ordinary);
    std::printf("%-36s %8.2f ms\n", "ordinary notes of 64 KiB", baseline);
    const Case* slowest = nullptr;
    double worst = 0;
    for (const Case& c : cases) {
        const double ms = layoutMs(c.notes);
        std::printf("%-36s %8.2f ms\n", c.name, ms);
        if (ms > worst) {
            worst = ms;
            slowest = &c;
        }
    }
    std::printf("slowest layout: %.2f ms (%s), %.2f times ordinary notes; bound %.0f ms: %s\n", worst, slowest->name, worst / baseline, kBoundMs,
        worst <= kBoundMs ? "kept" : "EXCEEDED");
    return worst <= kBoundMs ? 0 : 1;
}
