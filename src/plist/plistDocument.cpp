#include "plist/plistDocument.h"

#include "plist/plistBinary.h"
#include "plist/plistLineReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

plist::plist() : root(std::make_unique<plistDict>())
{
    root->Load(nullptr, QStringLiteral("root"), false, nullptr, this, false);
}

plist::plist(const QString& file, const QString& defaultFile) { Load(file, defaultFile); }

plist::plist(const QString& file) : plist(file, file) {}

QStringList plist::defaultHeaders()
{
    return {
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"),
        QStringLiteral(R"(<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" )"
                       R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd">)"),
        QStringLiteral(R"(<plist version="1.0">)"),
        QStringLiteral("<dict>"),
    };
}

void plist::notAPlist()
{
    error = true;
    errorMessage = QStringLiteral("Not a plist file");
    notPlist_ = true;
    // Nothing of it can be read: it is not taken for an empty one.
    unreadable_ = true;
}

void plist::notWhole()
{
    unreadable_ = true;
    // A more telling failure of the reader stays.
    if (!error) {
        error = true;
        errorMessage = QStringLiteral("Not a complete plist file");
    }
}

void plist::Load(const QString& file, const QString& defaultFile)
{
    root = std::make_unique<plistDict>();
    savePath = file;
    notPlist_ = false;
    unreadable_ = false;

    const QString readPath = QFileInfo::exists(file) ? file : defaultFile;
    if (!QFileInfo::exists(readPath)) {
        error = true;
        errorMessage = QFileInfo(readPath).absoluteFilePath() + QStringLiteral(" does not exist");
        headers += defaultHeaders();
        root->Load(nullptr, QStringLiteral("root"), false, nullptr, this, false);
        return;
    }

    QFile in(readPath);
    if (!in.open(QIODevice::ReadOnly)) {
        notAPlist();
        return;
    }
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        notAPlist();
        return;
    }
    in.close();
    if (plistBinary::looksBinary(bytes)) {
        isBinary = true;
        const auto xml = plistBinary::toXml(bytes);
        if (!xml) {
            notAPlist();
            return;
        }
        bytes = *xml;
    }

    loadedSize_ = bytes.size();
    plistLineReader lines(bytes);
    bool plistOpened = false;
    const plistLineReader::Root top = lines.readProlog(headers, plistOpened);
    if (top == plistLineReader::Root::None) {
        notAPlist();
        return;
    }
    root->Load(&lines, QStringLiteral("root"), false, nullptr, this, top == plistLineReader::Root::Dict);
    if (lines.broken() || !lines.readEnd(plistOpened))
        notWhole();
}

void plist::Save(bool cleanup)
{
    QByteArray text;
    text.reserve(loadedSize_ + loadedSize_ / 8 + 4096);
    // A file that held no property list gets a fresh one, not its old lines.
    for (const QString& line : notPlist_ ? defaultHeaders() : headers) {
        text += line.toUtf8();
        text += '\n';
    }
    root->Write(text, 1);
    text += "</dict>\n</plist>\n";

    std::optional<QByteArray> bytes = std::move(text);
    if (isBinary)
        bytes = plistBinary::fromXml(*bytes);

    bool saved = false;
    if (bytes) {
        QSaveFile out(savePath);
        saved = out.open(QIODevice::WriteOnly) && out.write(*bytes) == bytes->size() && out.commit();
    }
    if (!saved) {
        error = true;
        errorMessage = QStringLiteral("Could not open file for saving");
    }
    if (cleanup)
        Cleanup();
}

void plist::Save() { Save(false); }

void plist::Cleanup() {}
