#pragma once
// The main window on the test seams, with the Setup and Audio pages'
// controls and everything the two pages show.
#include "RadioWindow.h"
#include "pages/setmode_audio/SetModeControls.h"
#include "pages/setmode_audio/SetModeItems.h"

#include <QLabel>
#include <QSlider>

class PageFixture : public RadioWindow {
protected:
    QSlider& slider(const char* name, int index) { return control<QSlider>(name, index); }
    EditField& edit(int index) { return w().control<EditField>(u"EditMenue", index); }
    QString caption(const char* name, int index) { return control<QLabel>(name, index).text(); }

    // Every value of the two pages known, as a load of the pages leaves them
    // (a test that sets the controls from code writes them all).
    void knowPages()
    {
        for (auto table : {SetupItemTable(), AudioItemTable()})
            for (const SetModeRow& row : table)
                learnRow(w(), row);
    }

    // The values of a page's items, in the order its read asks for them.
    static QList<ValueKey> itemKeys(const auto& table)
    {
        QList<ValueKey> keys;
        for (const SetModeRow& row : table)
            keys << rowKey(row);
        return keys;
    }
    // Everything the two pages show.
    QStringList pageState()
    {
        QStringList s;
        for (int i : {1, 2, 3})
            s << QStringLiteral("M%1=%2 %3").arg(i).arg(slider("SliderMenu", i).value()).arg(caption("StaticMenu", i));
        for (int i : w().controls().indexes(u"PopMenu"))
            s << QStringLiteral("P%1=%2").arg(i).arg(popup("PopMenu", i).listIndex());
        for (int i : {12, 14, 15, 16})
            s << QStringLiteral("E%1=%2").arg(i).arg(edit(i).text());
        s << QStringLiteral("sign=%1").arg(popup("PopSign").listIndex());
        for (int i = 0; i <= 17; ++i)
            s << QStringLiteral("A%1=%2 %3").arg(i).arg(slider("SliderAudio", i).value()).arg(caption("StaticAudio", i));
        s << QStringLiteral("limiter=%1").arg(popup("PopLimiter").listIndex());
        return s;
    }
};
