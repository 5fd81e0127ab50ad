#pragma once

#include <QString>
#include <QStringList>

// The application's document file type, the filter of the Open dialog.
namespace MyFiles {

struct FileType {
    QString name;
    QStringList extensions;
    QString macCreator;
    QString macType;
};

const FileType& Bin();

// "MyBinFiles (*.bef *.ref)".
QString openDialogFilter(const FileType& type);
// Whether the file's name ends with one of the type's extensions, in any case.
bool isOfType(const FileType& type, const QString& path);

} // namespace MyFiles
