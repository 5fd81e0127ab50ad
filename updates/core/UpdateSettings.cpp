/*
 * Decides whether the settings folder can be relied on and reads its [Updates] group into
 * UpdateSettings. readUpdateSettings first checks that the folder and Settings.ini exist and are
 * readable. It then applies ownerRuleFor to the file, the folder and the folder's parent, and only
 * after that parses the INI, logs unknown keys and validates the feed address, the key and the
 * RequireSignedFeed flag. Each refusal comes back as an error text, and UnsafeSetting is set only
 * for an ownership refusal. frameworkFolderPath finds the folder beside the resolved executable
 * unless setFrameworkFolder has put a process-wide override in place.
 */
#include "updates/core/UpdateSettings.h"

#include "updates/core/SignatureVerifier.h"
#include "updates/core/UpdateLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>

#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updates {
namespace {

    // INI reads an unquoted value with commas as a list: an address with a
    // query may hold one.
    QString textValue(const QSettings& ini, const QString& key)
    {
        // For example, an unquoted value a,b comes back as the list "a", "b" and is joined back
        // into "a,b".
        const QVariant value = ini.value(key);
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1Char(',')).trimmed();
        return value.toString().trimmed();
    }

    bool isOwnersPrivateGroup(uid_t owner, gid_t group)
    {
        const passwd* user = ::getpwuid(owner);
        const struct group* entry = ::getgrgid(group);
        // The group counts as private only when it is the owner's primary group and carries the
        // owner's name. A user or group id with no entry is never private.
        if (!user || !entry || user->pw_gid != group || std::strcmp(entry->gr_name, user->pw_name) != 0)
            return false;
        // The owner listed in gr_mem is allowed; any other member name refuses.
        for (char** member = entry->gr_mem; *member; ++member) {
            if (std::strcmp(*member, user->pw_name) != 0)
                return false;
        }
        return true;
    }

    // Gives the log wording for each refusal; Kept has none and yields an empty text.
    QString ruleText(OwnerRule rule)
    {
        switch (rule) {
        case OwnerRule::OwnedByOther:
            return QStringLiteral("belongs to another user");
        case OwnerRule::WritableByAll:
            return QStringLiteral("can be written by every user");
        case OwnerRule::WritableByGroup:
            return QStringLiteral("can be written by a group that is not its owner's own");
        case OwnerRule::Kept:
            break;
        }
        return {};
    }

    QString& overrideFolder()
    {
        // A function-local static shared by the whole process; empty means no override.
        static QString folder;
        return folder;
    }

} // namespace

void setFrameworkFolder(const QString& folder)
{
    overrideFolder() = folder;
}

QString frameworkFolderPath()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    // canonicalFilePath resolves links, so the folder is that of the real executable. The result
    // is empty when the file cannot be resolved, and then no folder is returned.
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (executable.isEmpty())
        return {};
    return QFileInfo(executable).absoluteDir().filePath(QStringLiteral("Sparkle.framework"));
}

OwnerRule ownerRuleFor(const QString& path)
{
    struct stat info {};
    // A path that cannot be stat'ed, a missing one included, counts as owned by another and is
    // refused.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return OwnerRule::OwnedByOther;
    // Ownership by root is accepted as well as ownership by the effective user.
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return OwnerRule::OwnedByOther;
    if (info.st_mode & S_IWOTH)
        return OwnerRule::WritableByAll;
    // Group write is allowed only for the owner's private group. For example, mode 0664 with a
    // shared group refuses, while the same mode with the owner's own one-member group passes.
    if ((info.st_mode & S_IWGRP) && !isOwnersPrivateGroup(info.st_uid, info.st_gid))
        return OwnerRule::WritableByGroup;
    return OwnerRule::Kept;
}

bool isLoopbackUrl(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isSafeFeedUrl(const QUrl& url)
{
    // A missing host refuses any scheme, https included.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // Plain http passes only to this computer; any other scheme refuses.
    return url.scheme() == QLatin1String("http") && isLoopbackUrl(url);
}

SettingsResult readUpdateSettings(const QString& folder)
{
    // Each early return sets only the error text, leaving settings and unsafe empty.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return { std::nullopt, QStringLiteral("no folder %1").arg(folder), {} };
    const QString path = QDir(folder).filePath(QStringLiteral("Settings.ini"));
    if (!QFileInfo(path).isReadable())
        return { std::nullopt, QStringLiteral("cannot read %1").arg(path), {} };
    // Whoever may change one of these chooses the program that Install runs.
    for (const QString& checked : { path, QFileInfo(folder).absoluteFilePath(), QFileInfo(folder).absolutePath() }) {
        // The paths are checked in order: file, folder, parent. The first one that fails is the
        // one reported and returned in UnsafeSetting.
        const OwnerRule rule = ownerRuleFor(checked);
        if (rule != OwnerRule::Kept)
            return { std::nullopt,
                QStringLiteral("%1 %2: the updater is off until it belongs to this user or root and only its owner may write it")
                    .arg(oneLogLine(checked), ruleText(rule)),
                UnsafeSetting { checked, rule } };
    }
    // Ownership is checked before parsing, so nothing from a refused file is read.
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return { std::nullopt, QStringLiteral("%1 is not a settings file").arg(path), {} };
    ini.beginGroup(QStringLiteral("Updates"));
    // A misspelled key would silently mean its default: said once, at this read.
    const QStringList known { QStringLiteral("FeedURL"), QStringLiteral("PublicEDKey"), QStringLiteral("RequireSignedFeed") };
    QStringList unknown;
    // Subgroups of [Updates] are reported as unknown too, because childGroups are added to the
    // keys.
    for (const QString& name : ini.childKeys() + ini.childGroups()) {
        if (!known.contains(name))
            unknown.append(name);
    }
    if (!unknown.isEmpty())
        qCWarning(lcUpdates).noquote() << "unknown key in [Updates] of" << path << "ignored:" << oneLogLine(unknown.join(QStringLiteral(", ")))
                                       << "- the known keys are" << known.join(QStringLiteral(", "));
    // StrictMode marks a malformed address invalid rather than repairing it, and isSafeFeedUrl
    // then refuses it.
    const QUrl feed(textValue(ini, QStringLiteral("FeedURL")), QUrl::StrictMode);
    // AbortOnBase64DecodingErrors gives an empty array for any character outside base64, which
    // then fails the size check, as an absent key does.
    const QByteArray key = QByteArray::fromBase64(textValue(ini, QStringLiteral("PublicEDKey")).toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!isSafeFeedUrl(feed))
        return { std::nullopt, QStringLiteral("feed address is not https: %1").arg(feed.toString()), {} };
    if (key.size() != kPublicKeySize)
        return { std::nullopt, QStringLiteral("public key is not 32 bytes of base64"), {} };
    // Absent means false; anything but "true" or "false", an empty value included, is a damaged file.
    const QString require = textValue(ini, QStringLiteral("RequireSignedFeed"));
    // contains tells an absent key (false) from an empty one, which textValue alone cannot, since
    // both read as empty text.
    if (ini.contains(QStringLiteral("RequireSignedFeed")) && require != QLatin1String("true") && require != QLatin1String("false"))
        return { std::nullopt, QStringLiteral("RequireSignedFeed is neither true nor false: \"%1\"").arg(require), {} };
    // Only the exact lowercase "true" enables the requirement; any other spelling was refused
    // above.
    return { UpdateSettings { feed, key, require == QLatin1String("true") }, {}, {} };
}

} // namespace updates
