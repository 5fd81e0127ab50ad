#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Writes a file, making its folder; fails the running test when it cannot.
void writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);

} // namespace testsupport
