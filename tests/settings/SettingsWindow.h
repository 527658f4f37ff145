#pragma once
// A real main window for the settings tests, with the recording desktop, no
// preferences file at the start, and helpers that fill a page's controls
// and read them back straight from the widgets.
#include "RadioWindow.h"
#include "civ/PortPreferences.h"
#include "mainwindow/ListBox.h"
#include "platform/PreferencesFolder.h"
#include "plist/plistDocument.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class SettingsWindow : public RadioWindow {
protected:
    // The port stays as start-up left it: these tests look at the stored
    // preferences.
    SettingsWindow() : RadioWindow(Port::AsStarted) {}
    ~SettingsWindow() override
    {
        window.reset();
        // The preferences file and whatever a test left beside it (copies
        // of damaged files): the next test starts with an empty folder.
        QDir folder(preferencesFolder());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            folder.remove(name);
    }

    ListBox& listMem() { return window->control<ListBox>(u"ListMem"); }
    ListBox& listVFO() { return window->control<ListBox>(u"ListVFO"); }
    // The bar's text, where these menus report.
    QLabel& bar() { return window->control<QLabel>(u"StaticBarText"); }
    QString documentPath(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Gives every control of the page a value that depends on `seed`, so two
    // seeds give two different pages (list boxes get rows of their own).
    void fill(const SettingsPage& page, int seed)
    {
        int i = seed;
        for (const SettingsKey& key : page.keys()) {
            ++i;
            switch (key.kind) {
            case SettingsControlKind::Popup: {
                auto& popup = window->control<PopupMenu>(key.control, key.index);
                ASSERT_GT(popup.listCount(), 1) << key.key.toStdString();
                popup.setListIndex(1 + i % (popup.listCount() - 1));
                break;
            }
            case SettingsControlKind::Slider: {
                auto& slider = window->control<QSlider>(key.control, key.index);
                slider.setValue(slider.maximum() - i % 3);
                break;
            }
            case SettingsControlKind::CheckBox:
                window->control<QCheckBox>(key.control, key.index).setChecked(i % 2 == 0);
                break;
            case SettingsControlKind::EditField:
                window->control<EditField>(key.control, key.index).setText(QString::number(i % 10) + QStringLiteral(".25"));
                break;
            case SettingsControlKind::ListBox:
                fillTable(window->control<ListBox>(key.control, key.index), seed);
                break;
            }
        }
    }

    // Every row of the table gets cells of its own after its label; the
    // rows stay where they are, as the table always holds them.
    static void fillTable(ListBox& box, int seed)
    {
        for (int r = 0; r < box.rowCount(); ++r)
            for (int c = 1; c < box.columnCount(); ++c)
                box.setCell(r, c, QStringLiteral("%1/%2/%3").arg(seed).arg(r).arg(c));
    }

    static QList<QStringList> rowsOf(const ListboxAccess& box)
    {
        QList<QStringList> rows;
        for (int r = 0; r < box.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < box.columnCount(); ++c)
                cells << box.cell(r, c);
            rows << cells;
        }
        return rows;
    }

    // What is known of every page's values and table rows
    // (civ/KnownValues.h): "key" for a known value, "table:row" for a known row.
    QStringList knownMarks() const
    {
        QStringList out;
        for (const SettingsPage& page : settingsPages())
            for (const SettingsKey& key : page.keys()) {
                if (key.kind != SettingsControlKind::ListBox) {
                    if (window->known.known({key.control, key.index}))
                        out << key.key;
                    continue;
                }
                const auto& box = window->control<ListBox>(key.control, key.index);
                for (int r = 0; r < box.rowCount(); ++r)
                    if (box.rowKnown(r))
                        out << key.key + u':' + QString::number(r);
            }
        return out;
    }

    // "key=value" for every control of the page, read from the widgets.
    QStringList values(const SettingsPage& page) const
    {
        QStringList out;
        for (const SettingsKey& key : page.keys()) {
            QString v;
            switch (key.kind) {
            case SettingsControlKind::Popup:
                v = QString::number(window->control<PopupMenu>(key.control, key.index).listIndex());
                break;
            case SettingsControlKind::Slider:
                v = QString::number(window->control<QSlider>(key.control, key.index).value());
                break;
            case SettingsControlKind::CheckBox:
                v = window->control<QCheckBox>(key.control, key.index).isChecked() ? QStringLiteral("true") : QStringLiteral("false");
                break;
            case SettingsControlKind::EditField:
                v = window->control<EditField>(key.control, key.index).text();
                break;
            case SettingsControlKind::ListBox:
                for (const QStringList& row : rowsOf(window->control<ListBox>(key.control, key.index)))
                    v += row.join(u'|') + u';';
                break;
            }
            out << key.key + u'=' + v;
        }
        return out;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file whose root dict holds `entries` (lines of XML, one per entry).
    static void writePlist(const QString& path, const QByteArray& entries)
    {
        writeFile(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n");
    }
    // The root keys of a file, in file order.
    static QStringList rootKeys(const QString& path)
    {
        plist doc(path);
        QStringList keys;
        for (qint32 i = 0; i < doc.root->count(); ++i)
            keys << doc.root->keyAt(i);
        return keys;
    }

    QTemporaryDir dir;
};
