/*
 * Passes text straight to and from the application's clipboard, keeping no copy.
 */
#include "plist/QtClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

QString QtClipboardText::text() const { return QGuiApplication::clipboard()->text(); }

void QtClipboardText::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
