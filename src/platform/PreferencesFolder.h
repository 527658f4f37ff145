#pragma once
#include <QString>

// The user's preferences folder (the per-user configuration folder). Tests
// point it at a temporary folder with setPreferencesFolder.
QString preferencesFolder();
void setPreferencesFolder(const QString& path);  // empty: back to the standard one
