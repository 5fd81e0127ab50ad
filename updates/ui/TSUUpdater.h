#pragma once

#include "updates/ui/SUUpdaterMBS.h"

// The program's updater: writes the framework's events to the debug log.
class TSUUpdater : public SUUpdaterMBS {
    Q_OBJECT
public:
    using SUUpdaterMBS::SUUpdaterMBS;

    void didFindValidUpdate(const SUAppcastItemMBS& item) override;
    void didFinishLoadingAppcast(const SUAppcastMBS& appcast) override;
    void updaterDidNotFindUpdate() override;
    void willInstallUpdate(const SUAppcastItemMBS& item) override;

    // One line to the debug log.
    void log(const QString& text);
};
