#pragma once
#include <QString>

// The user's preferences folder (the per-user configuration folder). Tests
// point it at a temporary folder with setPreferencesFolder.
QString preferencesFolder();
void setPreferencesFolder(const QString& path);  // empty: back to the standard one

// Makes the preferences folder where it is missing, with the folders above it
// that are missing too, for the user alone (0700) as the configuration folder
// is made on a fresh account. True when the folder is there afterwards.
bool makePreferencesFolder();
