#pragma once
// The port keys of the preferences file: start-up reads them, the
// Preferences dialog shows and stores them.
#include <QString>
#include <QStringList>

#include <memory>

class SerialControl;

// "Quendix746.plist" in the user's preferences folder.
QString PreferencesFile();

// The preferences file for one action: read when made, written by Save.
class PreferencesDocument {
public:
    PreferencesDocument();
    ~PreferencesDocument();

    // A missing key gives the default (and holds it in this document).
    QString GetString(const QString& key, const QString& defaultValue);
    qint32 GetInteger(const QString& key, qint32 defaultValue);
    bool GetBoolean(const QString& key, bool defaultValue);
    void SetString(const QString& key, const QString& value);
    void SetInteger(const QString& key, qint32 value);
    void SetBoolean(const QString& key, bool value);
    // Writes every key back, those of other owners included. False when the
    // file could not be written.
    bool Save();

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

// The position of the port called `name` in `ports`, letter case ignored:
// the first such port, or the last one with `last`; -1 when none.
int portPosition(const QStringList& ports, const QString& name, bool last = false);

// Start-up: gives TX the stored port, rate, handshakes and line levels from
// the file (which is never created or changed here) and returns the stored
// wait per frame. A stored port that `ports` does not list is named in a
// message box, and TX keeps its port.
qint32 applyStoredPortSettings(SerialControl& TX, const QStringList& ports);
