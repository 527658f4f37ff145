#pragma once
// The program's two document types: part of the application's interface. No
// dialog filters by them; they are kept for the whole run as the platform's
// record of what the program writes.
#include <QList>
#include <QString>

struct FileType {
    QString name;
    QString extensions;
    QString typeCode;     // four characters
    QString creatorCode;  // four characters
};

namespace FileTypes {
// Creates pText and pICOMMemory (once).
void Initialize();
// The records, empty until Initialize has run.
const QList<FileType>& all();
}  // namespace FileTypes
