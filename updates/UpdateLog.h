#pragma once

#include <QLoggingCategory>

// The updater's debug log: lines to stderr, so a desktop session's journal keeps them.
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)
