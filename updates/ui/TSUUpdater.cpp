/*
 * Writes each updater event to the update log by name. A found update also logs its title, display
 * version and signature.
 */
#include "updates/ui/TSUUpdater.h"

#include "updates/core/UpdateLog.h"

void TSUUpdater::didFindValidUpdate(const SUAppcastItemMBS& item)
{
    log(QStringLiteral("didFindValidUpdate"));
    log(QStringLiteral("Title: ") + item.title);
    log(QStringLiteral("Version: ") + item.displayVersionString());
    log(QStringLiteral("DSA Signature: ") + item.DSASignature());
}

void TSUUpdater::didFinishLoadingAppcast(const SUAppcastMBS&)
{
    log(QStringLiteral("didFinishLoadingAppcast"));
}

void TSUUpdater::updaterDidNotFindUpdate()
{
    log(QStringLiteral("updaterDidNotFindUpdate"));
}

void TSUUpdater::willInstallUpdate(const SUAppcastItemMBS&)
{
    log(QStringLiteral("willInstallUpdate"));
}

void TSUUpdater::log(const QString& text)
{
    // noquote keeps the text unquoted, and oneLogLine passes it on so each event stays on a single
    // log line.
    qCInfo(lcUpdates).noquote() << updates::oneLogLine(text);
}
