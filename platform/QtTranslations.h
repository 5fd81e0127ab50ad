#pragma once

#include <QString>

namespace platform {

// Qt's own texts (standard buttons, the open-file and page set-up dialogs,
// the text fields' menus) in a language: "fr", "de", or empty for Qt's
// English. Takes effect at once for what Qt builds from then on.
void useQtTranslations(const QString& language);

} // namespace platform
