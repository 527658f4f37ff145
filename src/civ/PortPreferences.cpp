/*
 * Moves the port settings between the preferences file and the program. A PreferencesDocument
 * reads the file when constructed and writes it back in Save; applyStoredPortSettings takes the
 * settings through stored(), so an unreadable file needs no branch of its own: the fallback beside
 * a key applies.
 */
#include "civ/PortPreferences.h"

#include "civ/SerialControl.h"
#include "platform/PreferencesFolder.h"
#include "platform/Ui.h"

#include <QDir>

QString PreferencesFile()
{
    return QDir(preferencesFolder()).filePath(QStringLiteral("Quendix746.plist"));
}

PreferencesDocument::PreferencesDocument() : doc_(PreferencesFile()) {}

bool PreferencesDocument::Save()
{
    // The document's error record also holds what reading found.
    doc_.error = false;
    makePreferencesFolder();
    doc_.Save();
    return !doc_.error;
}

int portPosition(const QStringList& ports, const QString& name, bool last)
{
    // With `last` the loop runs on and a later match overwrites the earlier one: "com3" in
    // {"COM3", "com3"} gives 0, or 1 with `last`.
    int found = -1;
    for (int i = 0; i < ports.size(); ++i) {
        if (ports[i].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        found = i;
        if (!last)
            break;
    }
    return found;
}

qint32 applyStoredPortSettings(SerialControl& TX, const QStringList& ports)
{
    PreferencesDocument prefs;
    if (prefs.unreadable())
        ui().messageBox(PreferencesFile() + QStringLiteral(" could not be read; the defaults are used."));
    plistDict& root = prefs.stored();
    const QString name = root.GetString(QStringLiteral("PortName"), QString());
    // A missing "PortName" gives an empty name, which matches no named port, so the box appears in
    // that case too.
    const int position = portPosition(ports, name);
    if (position >= 0)
        TX.setPort(position, ports);
    else
        ui().messageBox(name + QStringLiteral(" - Selected COM port not found"));
    // The fallback 0 is a rate index, 300 bits per second, not DesignBaud. An index outside the
    // table is ignored by setBaud, and TX keeps its rate.
    TX.setBaud(root.GetInteger(QStringLiteral("Baud"), 0));
    TX.setDTR(root.GetBoolean(QStringLiteral("CheckDTR"), false));
    TX.setCTS(root.GetBoolean(QStringLiteral("CheckCTS"), false));
    TX.setXON(root.GetBoolean(QStringLiteral("CheckXon"), false));
    // The two line levels fall back to on, the handshakes above to off.
    TX.setDataTerminalReady(root.GetBoolean(QStringLiteral("CheckDataTerminalReady"), true));
    TX.setRequestToSend(root.GetBoolean(QStringLiteral("CheckRequestToSend"), true));
    return storedTicks(root);
}

qint32 storedTicks(plistDict& root)
{
    // A wait beyond the slider's range stalls every radio command for as
    // long, or sends all frames in one burst.
    const qint32 ticks = root.GetInteger(QStringLiteral("Ticks"), DefaultTicks);
    // Out of range means the default, not the nearest bound: a stored 0 or 25 gives 6.
    return ticks >= MinTicks && ticks <= MaxTicks ? ticks : DefaultTicks;
}
