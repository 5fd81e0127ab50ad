#include "updates/UpdateLog.h"

// Info and above by default: the update events are wanted in every build.
Q_LOGGING_CATEGORY(lcUpdates, "zumblo.updates", QtInfoMsg)
