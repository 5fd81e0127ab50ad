/*
 * Describes the document file type and derives from its extensions the Open dialog's filter and a
 * name check. Bin builds its description once, on its first call, and returns that same instance.
 */
#include "shell/MyFiles.h"

#include <algorithm>

namespace MyFiles {

const FileType& Bin()
{
    static const FileType bin {
        QStringLiteral("MyBinFiles"),
        { QStringLiteral(".bef"), QStringLiteral(".ref") },
        QStringLiteral("GREB"),
        QStringLiteral("GREB"),
    };
    return bin;
}

QString openDialogFilter(const FileType& type)
{
    // With ".bef" and ".ref", the patterns are "*.bef" and "*.ref", joined by one blank.
    QStringList patterns;
    for (const QString& extension : type.extensions)
        patterns.append(QLatin1Char('*') + extension);
    return type.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool isOfType(const FileType& type, const QString& path)
{
    // Case is ignored, so "GAME.BEF" matches; an empty extension list matches nothing.
    return std::any_of(type.extensions.begin(), type.extensions.end(),
        [&path](const QString& extension) { return path.endsWith(extension, Qt::CaseInsensitive); });
}

} // namespace MyFiles
