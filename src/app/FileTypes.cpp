#include "app/FileTypes.h"

namespace {

QList<FileType>& records()
{
    static QList<FileType> types;
    return types;
}

}  // namespace

void FileTypes::Initialize()
{
    if (!records().isEmpty())
        return;
    records() << FileType{"text", "", "TEXT", "R*ch"}                // pText
              << FileType{"ICOM/Memory", "mem", "TEXT", "????"};     // pICOMMemory
}

const QList<FileType>& FileTypes::all()
{
    return records();
}
