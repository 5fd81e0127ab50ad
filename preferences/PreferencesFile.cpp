#include "shell/App.h"

#include "game/TolunBug.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/MessageBox.h"
#include "platform/TextNumber.h"
#include "preferences/PrefsRanges.h"
#include "preferences/TextLines.h"
#include "recents/ModMenuRecents05112012.h"
#include "updates/ui/SparkleModule.h"

#include <algorithm>

namespace {

// A real file holds a few hundred bytes; what lies beyond this is not read.
constexpr std::int64_t kMaxFileBytes = 1 << 20;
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

} // namespace

void App::ReadPreferences()
{
    platform::FileItem file = platform::FileItem::lookup(PrefFile);
    const int code = file.lastErrorCode();
    if (code == platform::FileError::FileNotFound) {
        WritePreferences();
        return;
    }
    if (code != platform::FileError::None) {
        AfficheFileError(file);
        return;
    }

    PreferencesFileInUse = true;
    const std::optional<QByteArray> content = file.readAll(kMaxFileBytes);
    if (!content) {
        PreferencesFileInUse = false;
        platform::msgBox(file.displayName() + QStringLiteral(". ") + TolunBasic::ReadFileError, platform::CautionIcon, WarningTitle());
        WritePreferences();
        return;
    }

    // Each value is taken only when its line is there: a file cut short keeps
    // what start-up set for the rest.
    TextLineReader in(*content);
    in.ReadLine();
    const std::int32_t version = readInteger(in).value_or(0);
    in.ReadLine();
    if (const std::optional<QString> line = in.ReadLine()) {
        // No scale follows from a length that is not positive: the default's does.
        SetLongueur(PrefsRanges::length(platform::leadingNumber(*line)).value_or(DefaultLength));
    }
    in.ReadLine();
    Unit = readInteger(in).value_or(Unit);
    in.ReadLine();
    TolunBasic::Langage = readInteger(in).value_or(TolunBasic::Langage);
    in.ReadLine();
    Orientation = PrefsRanges::orientation(readInteger(in).value_or(Orientation));
    in.ReadLine();
    if (const std::optional<std::int32_t> top = readInteger(in))
        TolunBasic::MWTop = std::max(kMinWindowTop, *top);
    TolunBasic::MWLeft = readInteger(in).value_or(TolunBasic::MWLeft);

    namespace Recents = ModMenuRecents05112012;
    // The file's list replaces whatever was listed.
    Recents::eraseRecents();
    in.ReadLine();
    const std::int32_t count = readInteger(in).value_or(0);
    bool missing = false;
    // The list runs up to the update label: its paths, then (from layout 4)
    // the default index. A path that held a line break, as older versions
    // wrote it, makes more lines than the count says and they can no longer
    // be told apart: the list is dropped, and what follows it still reads.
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
            const platform::FileItem recent = platform::FileItem::lookup(*path);
            if (recent.exists())
                Recents::addToRecents(recent);
            else
                missing = true;
        }
    }
    Recents::SetRecentsMenus();
    if (version > 3) {
        if (indexThere)
            Recents::IndexDefaultRecent = readInteger(in).value_or(Recents::IndexDefaultRecent);
        if (missing || count <= 0)
            Recents::IndexDefaultRecent = Recents::kNoDefaultRecent;
    }
    SparkleModule::ReadCheckStartPrefs(in);
    if (version > 2) {
        if (const std::optional<QString> line = in.ReadLine()) {
            AutoLangModule::Automatic = platform::leadingNumber(*line) == 1.0;
            if (AutoLangModule::Automatic)
                TolunBasic::Langage = AutoLangModule::systemLangage();
        }
    }
    // A code the pop-up cannot show would leave it empty and the texts as
    // they were: the language follows the system, as on a first start.
    if (!PrefsRanges::isLangage(TolunBasic::Langage)) {
        AutoLangModule::Automatic = true;
        TolunBasic::Langage = AutoLangModule::systemLangage();
    }
    if (version > 4) {
        if (const std::optional<std::int32_t> speed = readInteger(in))
            TolunBug::MaxVx = PrefsRanges::speed(*speed);
    }
    PreferencesFileInUse = false;
}

bool App::WritePreferences()
{
    platform::FileItem file = platform::FileItem::lookup(PrefFile);
    PreferencesFileInUse = true;

    TextLineWriter out;
    out.WriteLine(QStringLiteral("PrefsVersion"));
    out.WriteLine(QString::number(PrefVersion));
    out.WriteLine(QStringLiteral("Ref Length"));
    out.WriteLine(formatLength(Longueur));
    out.WriteLine(QStringLiteral("Units"));
    out.WriteLine(QString::number(Unit));
    out.WriteLine(QStringLiteral("Langage"));
    out.WriteLine(QString::number(TolunBasic::Langage));
    out.WriteLine(QStringLiteral("Orientation"));
    out.WriteLine(QString::number(Orientation));
    out.WriteLine(QStringLiteral("Old MW position"));
    const QRect window = mainWindowRect();
    out.WriteLine(QString::number(window.top()));
    out.WriteLine(QString::number(window.left()));
    out.WriteLine(QStringLiteral("NbrRecents"));
    const QStringList paths = ModMenuRecents05112012::recentPaths();
    out.WriteLine(QString::number(paths.size()));
    for (const QString& path : paths)
        out.WriteLine(path);
    out.WriteLine(QString::number(ModMenuRecents05112012::IndexDefaultRecent));
    SparkleModule::WriteCheckStartPrefs(out);
    out.WriteLine(AutoLangModule::Automatic ? QStringLiteral("1") : QStringLiteral("0"));
    out.WriteLine(QString::number(TolunBug::MaxVx));

    const bool written = file.replaceWith(out.Content());
    PreferencesFileInUse = false;
    if (!written)
        AfficheFileError(file);
    return written;
}
