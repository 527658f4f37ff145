#pragma once
// The port keys of the preferences file: start-up reads them, the
// Preferences dialog shows and stores them.
#include "plist/plistDocument.h"
#include "settings/TableLoads.h"

#include <QString>
#include <QStringList>

class SerialControl;

// "Quendix746.plist" in the user's preferences folder.
QString PreferencesFile();

// The preferences file for one action: read when made (a missing file
// reads as empty), written back whole by Save.
class PreferencesDocument {
public:
    PreferencesDocument();

    // The file exists but could not be read whole (plist::unreadable).
    bool unreadable() const { return doc_.unreadable(); }
    // What to set before a Save: the document's root, with what could be
    // read of the file.
    plistDict& root() { return *doc_.root; }
    // What to read the stored settings from: the root, or nothing at all
    // (so every setting takes its default) when the file is unreadable.
    plistDict& stored() { return unreadable() ? nothing_ : *doc_.root; }
    // Writes every key back, those this program does not own included; a
    // missing preferences folder is made first. False when the file could
    // not be written (the old one is kept).
    bool Save();
    // Where the save kept a file it could not read whole (plist::keptCopy).
    const QString& keptCopy() const { return doc_.keptCopy(); }

private:
    SettingsDocument doc_;
    plistDict nothing_;
};

// The wait per frame in ticks: the Preferences slider's range, and what a
// missing "Ticks" gives.
inline constexpr qint32 MinTicks = 1;
inline constexpr qint32 MaxTicks = 20;
inline constexpr qint32 DefaultTicks = 6;

// The stored "Ticks"; a value outside MinTicks-MaxTicks counts as missing.
qint32 storedTicks(plistDict& root);

// The position of the port called `name` in `ports`, letter case ignored:
// the first such port, or the last one with `last`; -1 when none.
int portPosition(const QStringList& ports, const QString& name, bool last = false);

// Start-up: gives TX the stored port, rate, handshakes and line levels from
// the file (which is never created or changed here) and returns the stored
// wait per frame. A stored port that `ports` does not list is named in a
// message box, and TX keeps its port. A file that cannot be read whole is
// named in a message box first, and every setting takes its default.
qint32 applyStoredPortSettings(SerialControl& TX, const QStringList& ports);
