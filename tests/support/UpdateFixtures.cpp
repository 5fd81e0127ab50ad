/*
 * Builds the inputs of the updater's test cases and catches the updater's log lines. Feed text is
 * built by itemXml and wrapped by feedXml, and withFeedSignature can sign it with a SigningKey.
 * Release archives come from portableEntries passed to makeTarball. makeRunningFolder lays out the
 * folder that an install replaces, and installNow runs a PortableInstall on it and blocks until
 * its finished signal. UpdateLogCatcher points a static pointer at the live catcher's list, so the
 * static message handler can reach that list without an instance.
 */
#include "tests/support/UpdateFixtures.h"

#include "tests/support/TestFiles.h"
#include "updates/core/PortableInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <optional>

namespace testsupport {

UpdateLogCatcher::UpdateLogCatcher()
{
    // The pointer is set before the handler goes in, so the very first message already has a list
    // to land in.
    s_lines = &m_lines;
    m_previous = qInstallMessageHandler(&UpdateLogCatcher::handle);
}

UpdateLogCatcher::~UpdateLogCatcher()
{
    // The previous handler is put back before the pointer is cleared. While a catcher lives, no
    // message is forwarded to that previous handler.
    qInstallMessageHandler(m_previous);
    s_lines = nullptr;
}

// Keeps only messages of the category zumblo.updates, and drops a message without a category. The
// default handler is not called, so a fatal message ends the process here.
void UpdateLogCatcher::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (s_lines && context.category && QByteArray(context.category) == "zumblo.updates")
        s_lines->append(message);
    if (type == QtFatalMsg)
        abort();
}

QString itemXml(const QString& version, const QUrl& file, qint64 length, const QString& signature, const QString& extra,
    const QString& enclosureExtra)
{
    // With an empty signature the enclosure gets no edSignature attribute at all, only
    // enclosureExtra. For example, signature "abc" adds ` sparkle:edSignature="abc"` in front of
    // enclosureExtra.
    const QString sig = (signature.isEmpty() ? QString() : QStringLiteral(" sparkle:edSignature=\"%1\"").arg(signature)) + enclosureExtra;
    // The two-argument arg fills %1 and %2, the next arg fills %3 and the last fills %4 and %5. So
    // extra lands just after the version element, and the signature attributes land inside the
    // enclosure tag.
    return QStringLiteral(
        "<item><title>Zumblo %1</title><pubDate>Sat, 12 Dec 2026 10:00:00 +0000</pubDate>"
        "<sparkle:version>%1</sparkle:version>%5"
        "<description><![CDATA[<h2>New in %1</h2><p>Faster hornets.</p><img src=\"http://127.0.0.1:1/x.png\"><script>alert(1)</script>]]></description>"
        "<enclosure url=\"%2\" length=\"%3\" type=\"application/x-xz\"%4/></item>")
        .arg(version, file.toString())
        .arg(length)
        .arg(sig, extra);
}

QByteArray feedXml(const QString& items, const QString& built)
{
    // An empty built leaves out the lastBuildDate element entirely.
    const QString date = built.isEmpty() ? QString() : QStringLiteral("<lastBuildDate>%1</lastBuildDate>").arg(built);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                          "<channel><title>Zumblo</title>%1%2</channel></rss>")
        .arg(date, items)
        .toUtf8();
}

QByteArray nestedFeed(int depth, const QUrl& file)
{
    // Depth 2 gives <b><b>deep</b></b>. The item has a fixed length of 10 and a fixed signature
    // text, whatever the file is.
    const QString description = QStringLiteral("<description>") + QString("<b>").repeated(depth) + "deep" + QString("</b>").repeated(depth) + "</description>";
    return feedXml(QStringLiteral("<item><sparkle:version>1.1.0</sparkle:version>%1<enclosure url=\"%2\" length=\"10\" sparkle:edSignature=\"c2ln\"/></item>")
                       .arg(description, file.toString()));
}

QByteArray withFeedSignature(const QByteArray& feed, const SigningKey& key)
{
    // Signs the feed's bytes exactly as given. The appended comment is not itself signed, and the
    // length it states is the size of the unsigned feed.
    return feed + "\n<!-- sparkle-signatures:\nedSignature: " + key.signBase64(feed).toLatin1() + "\nlength: " + QByteArray::number(feed.size()) + "\n-->\n";
}

QByteArray releaseProgram(const QByteArray& mark, const QByteArray& version)
{
    // Run with --version, the script prints the version line with build 7 and exits 0. Any other
    // run echoes the mark.
    return "#!/bin/sh\nif [ \"$1\" = --version ]; then echo 'Zumblo " + version + " (Build 7)'; exit 0; fi\necho " + mark + "\n";
}

QList<TarEntry> portableEntries(const QString& top, const QByteArray& mark, const QByteArray& version)
{
    // The program's mode 0755 keeps it executable after extraction. Sparkle.framework has no
    // folder entry of its own. lib links to resources by a relative target, and Sky.jpg is a hard
    // link whose target is Ciel.jpg's full path inside the archive.
    return {
        { top + QStringLiteral("/"), TarEntry::Folder, {}, 0755 },
        { top + QStringLiteral("/zumblo"), TarEntry::File, releaseProgram(mark, version), 0755 },
        { top + QStringLiteral("/resources/"), TarEntry::Folder, {}, 0755 },
        { top + QStringLiteral("/resources/Ciel.jpg"), TarEntry::File, "sky", 0644 },
        { top + QStringLiteral("/Sparkle.framework/Settings.ini"), TarEntry::File, "[Updates]\n", 0644 },
        { top + QStringLiteral("/lib"), TarEntry::Symlink, "resources", 0777 },
        { top + QStringLiteral("/resources/Sky.jpg"), TarEntry::Hardlink, (top + QStringLiteral("/resources/Ciel.jpg")).toUtf8(), 0644 },
    };
}

QStringList folderListing(const QString& folder)
{
    QStringList names;
    // Hidden and system entries count too. Links are listed but not entered, since FollowSymlinks
    // is not set. Sorting makes the list independent of the order the file system returns.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

void makeRunningFolder(const QString& folder)
{
    writeFile(folder + QStringLiteral("/zumblo"), "#!/bin/sh\necho old\n");
    // Owner-only read, write and execute, so the old program can run like the game's.
    QFile(folder + QStringLiteral("/zumblo")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(folder + QStringLiteral("/resources/Ciel.jpg"), "old sky");
    writeFile(folder + QStringLiteral("/Sparkle.framework/Settings.ini"), "[Updates]\n");
}

updates::InstallResult installNow(const QString& archive, const QString& folder)
{
    // The program name matches the executable that makeRunningFolder and portableEntries both lay
    // out.
    updates::PortableInstall install(archive, folder, QStringLiteral("zumblo"), QStringLiteral("1.1.0"));
    std::optional<updates::InstallResult> result;
    QObject::connect(&install, &updates::PortableInstall::finished, [&result](const updates::InstallResult& r) { result = r; });
    // The slot is connected before start, so a result emitted straight away is not lost.
    install.start();
    // qWaitFor processes events for up to 15 seconds. qFatal ends the run on timeout, so the
    // optional is never read empty.
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 15000))
        qFatal("the install never ended");
    return *result;
}

} // namespace testsupport
