#pragma once
// The main window on the test seams, with the filter and AGC pages'
// controls by cell: a whole sweep runs in milliseconds.
#include "RadioWindow.h"
#include "mainwindow/WinMain.h"

#include <QCheckBox>

#include <memory>

class PageFixture : public RadioWindow {
protected:
    PopupMenu& width(int cell) const { return window->control<PopupMenu>(u"PopWidth", cell); }
    QCheckBox& sharp(int cell) const { return window->control<QCheckBox>(u"CheckSharp", cell); }
    PopupMenu& agc(int cell) const { return window->control<PopupMenu>(u"PopAGC", cell); }

    // The simulated radio's width and shape of a mode, data flag and filter,
    // and its time constant of a mode and AGC selection.
    quint8& simWidth(quint8 mode, quint8 data, quint8 filter) { return sim.widths[RadioSim::widthKey(mode, data, filter)]; }
    quint8& simShape(quint8 mode, quint8 data, quint8 filter) { return sim.shapes[RadioSim::widthKey(mode, data, filter)]; }
    quint8& simTime(quint8 mode, quint8 selection) { return sim.agcTimes[RadioSim::agcKey(mode, selection)]; }
    // Distinct widths in every filter of the CW, RTTY, SSB and Data rows
    // (BCD, as the radio holds them); the Data filters 1 and 3 wide, 2
    // narrow.
    void seedDistinctWidths()
    {
        const quint8 cw[] = {0x16, 0x07, 0x04}, rtty[] = {0x31, 0x09, 0x04}, ssb[] = {0x34, 0x05, 0x22},
                     data[] = {0x20, 0x09, 0x40};
        for (quint8 f = 1; f <= 3; ++f) {
            simWidth(3, 0, f) = cw[f - 1];
            simWidth(4, 0, f) = rtty[f - 1];
            simWidth(1, 0, f) = ssb[f - 1];
            simWidth(1, 1, f) = data[f - 1];
        }
    }

    static ValueKey widthKey(int cell) { return {QStringLiteral("PopWidth"), cell}; }
    static ValueKey shapeKey(int cell) { return {QStringLiteral("CheckSharp"), cell}; }
    static ValueKey agcKey(int cell) { return {QStringLiteral("PopAGC"), cell}; }
    // How the radio stands to the sweep's last mode frame when a reply comes.
    enum Selection { Confirmed, Unconfirmed, Refused, ChangedSince, NoSweep };
    // A sweep set a mode and asked about `cell`, and the radio answered the
    // mode frame as `selection` says.
    void select(Selection selection, RadioSelection::Reply kind, int cell) const
    {
        RadioSelection& s = window->radioSelection;
        s.end();
        if (selection == NoSweep)
            return;
        s.begin();
        s.change(RadioSelection::Setting::Mode, RadioSelection::modeValue(3, 1));
        if (selection == Confirmed || selection == ChangedSince)
            s.acknowledged(true);
        else if (selection == Refused)
            s.acknowledged(false);
        s.ask(kind, cell);
        if (selection == ChangedSince)
            s.change(RadioSelection::Setting::Mode, RadioSelection::modeValue(3, 2));
    }
    static ValueKey transceiveKey() { return {QStringLiteral("PopMenu"), 36}; }
    static ValueKey rttyFilterKey() { return {QStringLiteral("PopRYFilter")}; }

    // Every cell of both grids known, whatever it holds: as if loaded.
    void knowEveryCell() const
    {
        for (int cell = 1; cell <= 12; ++cell)
            for (const ValueKey& key : {widthKey(cell), shapeKey(cell), agcKey(cell)})
                window->known.learn(key);
    }
    // The user picks an item of a popup.
    static void choose(PopupMenu& popup, int index)
    {
        popup.setListIndex(index);
        emit popup.activated(index);
    }

    // The end message of a write ("Not sent to the TRX:" and its lines), or
    // "" when there was none.
    QString notSent() const
    {
        for (const QString& m : fakeUi.messages)
            if (m.startsWith(u"Not sent to the TRX:"))
                return m;
        return QString();
    }
};
