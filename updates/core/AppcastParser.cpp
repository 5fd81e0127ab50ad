#include "updates/core/AppcastParser.h"

#include "updates/core/FeedDate.h"
#include "updates/core/ShownText.h"
#include "updates/core/VersionCompare.h"

#include <QXmlStreamReader>

namespace updates {
namespace {

    constexpr QLatin1StringView kSparkleNamespace("http://www.andymatuschak.org/xml-namespaces/sparkle");
    // The name this build's system goes by in appcasts.
    constexpr QLatin1StringView kThisSystem("linux");

    // Far deeper than any appcast; a deeper one would take the reader's
    // recursion (readElementText) past the stack.
    constexpr int kMaxFeedDepth = 64;
    // Far longer than any page's address.
    constexpr qsizetype kMaxNotesLinkLength = 2048;

    // Whether no element of the document is nested deeper than kMaxFeedDepth,
    // read in one flat pass before anything reads it recursively.
    bool withinDepth(const QByteArray& text)
    {
        QXmlStreamReader xml(text);
        int depth = 0;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth > kMaxFeedDepth)
                    return false;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
            }
        }
        return true;
    }

    bool isSparkle(const QXmlStreamReader& xml) { return xml.namespaceUri() == kSparkleNamespace; }

    QString sparkleAttribute(const QXmlStreamAttributes& attributes, QLatin1StringView name)
    {
        return attributes.value(kSparkleNamespace, name).toString().trimmed();
    }

    void readEnclosure(const QXmlStreamAttributes& a, const QUrl& feedUrl, SUAppcastItemMBS& item, QString& os)
    {
        item.fileURL = feedUrl.resolved(QUrl(a.value(QLatin1String("url")).toString().trimmed()));
        bool ok = false;
        const qint64 length = a.value(QLatin1String("length")).toString().trimmed().toLongLong(&ok);
        item.contentLength = ok && length >= 0 ? length : -1;
        item.mimeType = a.value(QLatin1String("type")).toString();
        item.edSignature = sparkleAttribute(a, QLatin1StringView("edSignature"));
        item.dsaSignature = sparkleAttribute(a, QLatin1StringView("dsaSignature"));
        // An element of the item wins over the enclosure's attribute.
        if (item.version.isEmpty())
            item.version = sparkleAttribute(a, QLatin1StringView("version"));
        if (item.shortVersionString.isEmpty())
            item.shortVersionString = sparkleAttribute(a, QLatin1StringView("shortVersionString"));
        if (os.isEmpty())
            os = sparkleAttribute(a, QLatin1StringView("os"));
    }

    // Reads one <item>; the reader stands on its start.
    std::optional<SUAppcastItemMBS> readItem(QXmlStreamReader& xml, const QUrl& feedUrl)
    {
        SUAppcastItemMBS item;
        QString os;
        bool hasEnclosure = false;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.name();
            if (xml.namespaceUri().isEmpty() && name == QLatin1String("title")) {
                item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (xml.namespaceUri().isEmpty() && name == QLatin1String("pubDate")) {
                item.pubDate = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (xml.namespaceUri().isEmpty() && name == QLatin1String("description")) {
                item.itemDescription = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (xml.namespaceUri().isEmpty() && name == QLatin1String("enclosure")) {
                hasEnclosure = true;
                readEnclosure(xml.attributes(), feedUrl, item, os);
                xml.skipCurrentElement();
            } else if (isSparkle(xml) && name == QLatin1String("version")) {
                item.version = xml.readElementText().trimmed();
            } else if (isSparkle(xml) && name == QLatin1String("shortVersionString")) {
                item.shortVersionString = xml.readElementText().trimmed();
            } else if (isSparkle(xml) && name == QLatin1String("releaseNotesLink")) {
                // A longer address is no page's: it would only weigh on the window.
                const QString link = xml.readElementText().trimmed();
                if (link.size() <= kMaxNotesLinkLength)
                    item.releaseNotesLink = feedUrl.resolved(QUrl(link));
            } else if (isSparkle(xml) && name == QLatin1String("os")) {
                os = xml.readElementText().trimmed();
            } else {
                xml.skipCurrentElement();
            }
        }
        // Shown to the user: a feed that makes them a page long is no feed.
        if (item.version.size() > kMaxVersionLength || item.shortVersionString.size() > kMaxVersionLength)
            xml.raiseError(QStringLiteral("a version longer than %1 characters").arg(kMaxVersionLength));
        else if (item.title.size() > kMaxTitleLength)
            xml.raiseError(QStringLiteral("a title longer than %1 characters").arg(kMaxTitleLength));
        if (xml.hasError())
            return std::nullopt;
        if (!os.isEmpty() && os.compare(kThisSystem, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // Without a version or a file there is nothing to offer.
        if (!hasEnclosure || item.version.isEmpty() || !item.fileURL.isValid())
            return std::nullopt;
        return item;
    }

} // namespace

AppcastResult parseAppcast(const QByteArray& text, const QUrl& feedUrl)
{
    if (!withinDepth(text))
        return { std::nullopt, QStringLiteral("elements nested deeper than %1").arg(kMaxFeedDepth) };
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement())
        return { std::nullopt, xml.hasError() ? xml.errorString() : QStringLiteral("empty document") };
    if (xml.name() != QLatin1String("rss") || !xml.namespaceUri().isEmpty())
        return { std::nullopt, QStringLiteral("not an RSS feed: <%1>").arg(xml.name().toString()) };

    SUAppcastMBS appcast;
    bool hasChannel = false;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("channel")) {
            xml.skipCurrentElement();
            continue;
        }
        hasChannel = true;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("item") && xml.namespaceUri().isEmpty()) {
                if (std::optional<SUAppcastItemMBS> item = readItem(xml, feedUrl))
                    appcast.items.append(*item);
            } else if (xml.name() == QLatin1String("title") && xml.namespaceUri().isEmpty()) {
                appcast.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                if (appcast.title.size() > kMaxTitleLength)
                    xml.raiseError(QStringLiteral("a title longer than %1 characters").arg(kMaxTitleLength));
            } else if (xml.name() == QLatin1String("lastBuildDate") && xml.namespaceUri().isEmpty()) {
                appcast.lastBuildDateText = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                appcast.lastBuildDate = readFeedDate(appcast.lastBuildDateText);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Read to the end, so that garbage after the channel is an error too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return { std::nullopt, QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()) };
    if (!hasChannel)
        return { std::nullopt, QStringLiteral("RSS without a channel") };
    return { appcast, {} };
}

std::optional<SUAppcastItemMBS> bestUpdate(const SUAppcastMBS& appcast, const QString& runningVersion, const QString& skippedVersion)
{
    // Between versions the order calls equal ("1.0.1" and "1.0-1"), the text
    // and then the file decide: never their places in the feed.
    const auto ranksAbove = [](const SUAppcastItemMBS& a, const SUAppcastItemMBS& b) {
        if (const int c = compareVersions(a.version, b.version))
            return c > 0;
        if (const int c = a.version.compare(b.version))
            return c > 0;
        return a.fileURL.toString() > b.fileURL.toString();
    };
    std::optional<SUAppcastItemMBS> best;
    for (const SUAppcastItemMBS& item : appcast.items) {
        if (compareVersions(item.version, runningVersion) <= 0)
            continue;
        if (!best || ranksAbove(item, *best))
            best = item;
    }
    // Skipping a version hides that version only: a newer one is offered again.
    if (best && !skippedVersion.isEmpty() && compareVersions(best->version, skippedVersion) == 0)
        return std::nullopt;
    return best;
}

} // namespace updates
