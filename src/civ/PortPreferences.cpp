#include "civ/PortPreferences.h"

#include "civ/SerialControl.h"
#include "platform/PreferencesFolder.h"
#include "platform/Ui.h"

#include <QDir>
#include <QMap>
#include <QVariant>

QString PreferencesFile()
{
    return QDir(preferencesFolder()).filePath(QStringLiteral("Quendix746.plist"));
}

// Held in memory until the property-list document is available.
struct PreferencesDocument::Store {
    QMap<QString, QVariant> keys;
};

PreferencesDocument::PreferencesDocument() : store_(std::make_unique<Store>()) {}
PreferencesDocument::~PreferencesDocument() = default;

QString PreferencesDocument::GetString(const QString& key, const QString& defaultValue)
{
    return store_->keys.value(key, defaultValue).toString();
}

qint32 PreferencesDocument::GetInteger(const QString& key, qint32 defaultValue)
{
    return store_->keys.value(key, defaultValue).toInt();
}

bool PreferencesDocument::GetBoolean(const QString& key, bool defaultValue)
{
    return store_->keys.value(key, defaultValue).toBool();
}

void PreferencesDocument::SetString(const QString& key, const QString& value) { store_->keys[key] = value; }
void PreferencesDocument::SetInteger(const QString& key, qint32 value) { store_->keys[key] = value; }
void PreferencesDocument::SetBoolean(const QString& key, bool value) { store_->keys[key] = value; }

bool PreferencesDocument::Save() { return true; }

int portPosition(const QStringList& ports, const QString& name, bool last)
{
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
    const QString name = prefs.GetString(QStringLiteral("PortName"), QString());
    const int position = portPosition(ports, name);
    if (position >= 0)
        TX.setPort(position, ports);
    else
        ui().messageBox(name + QStringLiteral(" - Selected COM port not found"));
    TX.setBaud(prefs.GetInteger(QStringLiteral("Baud"), 0));
    TX.setDTR(prefs.GetBoolean(QStringLiteral("CheckDTR"), false));
    TX.setCTS(prefs.GetBoolean(QStringLiteral("CheckCTS"), false));
    TX.setXON(prefs.GetBoolean(QStringLiteral("CheckXon"), false));
    TX.setDataTerminalReady(prefs.GetBoolean(QStringLiteral("CheckDataTerminalReady"), true));
    TX.setRequestToSend(prefs.GetBoolean(QStringLiteral("CheckRequestToSend"), true));
    return prefs.GetInteger(QStringLiteral("Ticks"), 6);
}
