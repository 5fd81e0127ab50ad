#include "preferences/Preferences.h"

#include "platform/FileItem.h"
#include "platform/TextNumber.h"
#include "preferences/PrefsRanges.h"
#include "preferences/TextLines.h"

#include <algorithm>

namespace {

// Entries of the recent-files list taken from the file; the rest are skipped.
constexpr std::int32_t kMaxRecentsRead = 1000;
constexpr std::int32_t kMinWindowTop = 100;

// The label line that follows the recent-files list.
const QLatin1String kCheckAtStartLabel("CheckAtStart");

// How many lines come before the next one that reads label, if one does.
std::optional<std::int64_t> linesBefore(TextLineReader in, QLatin1String label)
{
    std::int64_t lines = 0;
    while (const std::optional<QString> line = in.ReadLine()) {
        if (*line == label)
            return lines;
        ++lines;
    }
    return std::nullopt;
}

std::optional<std::int32_t> readInteger(TextLineReader& in)
{
    if (const std::optional<QString> line = in.ReadLine())
        return platform::leadingInteger(*line);
    return std::nullopt;
}

// "###.00000": five decimals, no leading zero before the point.
QString formatLength(double length)
{
    QString text = QString::number(length, 'f', 5);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

// The list runs up to the update label: its paths, then (from layout 4) the
// default index. A path that held a line break, as older versions wrote it,
// makes more lines than the count says and they can no longer be told apart:
// the list is dropped, and what follows it still reads.
void readRecents(TextLineReader& in, std::int32_t version, Preferences::Read& found)
{
    in.ReadLine();
    const std::int32_t count = readInteger(in).value_or(0);
    bool missing = false;
    const std::int64_t indexLines = version > 3 ? 1 : 0;
    const std::optional<std::int64_t> listLines = linesBefore(in, kCheckAtStartLabel);
    bool indexThere = version > 3;
    if (listLines && *listLines != std::max<std::int64_t>(count, 0) + indexLines) {
        for (std::int64_t i = 0; i < *listLines - indexLines; ++i)
            in.ReadLine();
        indexThere = indexThere && *listLines >= indexLines;
        missing = true;
    } else {
        for (std::int32_t i = 0; i < count; ++i) {
            const std::optional<QString> path = in.ReadLine();
            if (!path)
                break;
            if (i >= kMaxRecentsRead)
                continue;
            if (platform::FileItem::lookup(*path).exists())
                found.Recents.append(*path);
            else
                missing = true;
        }
    }
    if (version > 3) {
        if (indexThere)
            found.IndexDefaultRecent = readInteger(in);
        if (missing || count <= 0)
            found.IndexDefaultRecent = Preferences::kNoDefaultRecent;
    }
}

} // namespace

Preferences::Read Preferences::read(const QByteArray& content)
{
    Read found;
    TextLineReader in(content);
    in.ReadLine();
    const std::int32_t version = readInteger(in).value_or(0);
    in.ReadLine();
    if (const std::optional<QString> line = in.ReadLine())
        found.Longueur = platform::leadingNumber(*line);
    in.ReadLine();
    found.Unit = readInteger(in);
    in.ReadLine();
    found.Langage = readInteger(in);
    in.ReadLine();
    found.Orientation = readInteger(in);
    in.ReadLine();
    found.WindowTop = readInteger(in);
    found.WindowLeft = readInteger(in);
    readRecents(in, version, found);
    in.ReadLine();
    if (const std::optional<QString> value = in.ReadLine())
        found.CheckAtStart = value->trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (version > 2) {
        if (const std::optional<QString> line = in.ReadLine())
            found.Automatic = platform::leadingNumber(*line) == 1.0;
    }
    if (version > 4)
        found.MaxVx = readInteger(in);
    return found;
}

Preferences::Read Preferences::clamped(Read read)
{
    // No scale follows from a length that is not positive: the default's does.
    if (read.Longueur)
        read.Longueur = PrefsRanges::length(*read.Longueur).value_or(PrefsRanges::kDefaultLength);
    if (read.Orientation)
        read.Orientation = PrefsRanges::orientation(*read.Orientation);
    if (read.WindowTop)
        read.WindowTop = std::max(kMinWindowTop, *read.WindowTop);
    // A code the pop-up cannot show would leave it empty and the texts as
    // they were: the language follows the system, as on a first start.
    if (read.Langage && !PrefsRanges::isLangage(*read.Langage))
        read.Automatic = true;
    if (read.MaxVx)
        read.MaxVx = PrefsRanges::speed(*read.MaxVx);
    return read;
}

QByteArray Preferences::write() const
{
    TextLineWriter out;
    out.WriteLine(QStringLiteral("PrefsVersion"));
    out.WriteLine(QString::number(PrefVersion));
    out.WriteLine(QStringLiteral("Ref Length"));
    out.WriteLine(formatLength(Longueur));
    out.WriteLine(QStringLiteral("Units"));
    out.WriteLine(QString::number(Unit));
    out.WriteLine(QStringLiteral("Langage"));
    out.WriteLine(QString::number(Langage));
    out.WriteLine(QStringLiteral("Orientation"));
    out.WriteLine(QString::number(Orientation));
    out.WriteLine(QStringLiteral("Old MW position"));
    out.WriteLine(QString::number(WindowTop));
    out.WriteLine(QString::number(WindowLeft));
    out.WriteLine(QStringLiteral("NbrRecents"));
    out.WriteLine(QString::number(Recents.size()));
    for (const QString& path : Recents)
        out.WriteLine(path);
    out.WriteLine(QString::number(IndexDefaultRecent));
    out.WriteLine(kCheckAtStartLabel);
    out.WriteLine(CheckAtStart ? QStringLiteral("true") : QStringLiteral("false"));
    out.WriteLine(Automatic ? QStringLiteral("1") : QStringLiteral("0"));
    out.WriteLine(QString::number(MaxVx));
    return out.Content();
}
