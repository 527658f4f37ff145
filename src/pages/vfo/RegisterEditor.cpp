// The register row editor under ListVFO: loading a row, the tone and DTCS
// interlocks, the frequency field and "Use".
#include "mainwindow/EditField.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/PopupMenu.h"
#include "mainwindow/WinMain.h"
#include "pages/vfo/RegisterCheck.h"
#include "pages/vfo/RegisterFrame.h"
#include "platform/Ui.h"

namespace {

struct Editor {
    explicit Editor(WinMain& w)
        : list(w.control<ListBox>(u"ListVFO")),
          qrg(w.control<EditField>(u"EditQRG5")),
          mode(w.control<PopupMenu>(u"PopMode5")),
          filter(w.control<PopupMenu>(u"PopFilter5")),
          rxSub(w.control<PopupMenu>(u"PopRXSub5")),
          txSub(w.control<PopupMenu>(u"PopTXSub5")),
          dtcs(w.control<PopupMenu>(u"PopDTCS5")),
          code(w.control<PopupMenu>(u"PopCode5")),
          dup(w.control<PopupMenu>(u"PopDup5"))
    {
    }
    ListBox& list;
    EditField& qrg;
    PopupMenu &mode, &filter, &rxSub, &txSub, &dtcs, &code, &dup;
};

// Sets a popup's selection and runs its rule. The rule runs as well when
// the popup already shows that item, so the interlocks always end in step:
// otherwise a row with DTCS "Off" loaded over DTCS "Off" would leave the
// code popup enabled with nothing selected.
void setPopup(PopupMenu& popup, int index)
{
    if (popup.listIndex() == index)
        emit popup.change();
    else
        popup.setListIndex(index);
}

// The first item equal to the text, letter case ignored; none: the popup
// keeps its selection and no rule runs.
void selectByText(PopupMenu& popup, const QString& text)
{
    for (int item = 0; item < popup.listCount(); ++item) {
        if (popup.list(item).compare(text, Qt::CaseInsensitive) == 0) {
            setPopup(popup, item);
            return;
        }
    }
}

// An empty cell selects the first item.
void showCell(PopupMenu& popup, const QString& cell)
{
    if (cell.isEmpty())
        setPopup(popup, 0);
    else
        selectByText(popup, cell);
}

QString firstCommaAsPoint(QString text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    return text;
}

// kHz as the field holds it, "," taken as the decimal point.
double fieldKHz(const EditField& field) { return leadingValue(firstCommaAsPoint(field.text())); }

bool on(const PopupMenu& tone) { return tone.listIndex() > 0; }

}  // namespace

void WinMain::ListVFO_Change()
{
    Editor e(*this);
    const int row = e.list.listIndex();
    if (row < 0 || row >= e.list.rowCount())
        return;  // no row selected: the editor keeps what it shows
    auto cell = [&](int c) { return e.list.cell(row, c); };

    e.qrg.setText(cell(CellQRG));
    selectByText(e.mode, cell(CellMode));
    const bool fm = e.mode.text() == u"FM";
    for (PopupMenu* p : {&e.rxSub, &e.txSub, &e.dtcs, &e.code})
        p->setEnabled(fm);
    selectByText(e.filter, cell(CellFilter));
    // The tone squelch first: a row without tones after one with tones then
    // switches the repeater tone off with the squelch already off.
    showCell(e.rxSub, firstCommaAsPoint(cell(CellRXSub)));
    showCell(e.txSub, firstCommaAsPoint(cell(CellTXSub)));
    showCell(e.dtcs, cell(CellDTCS));
    showCell(e.code, cell(CellCode));
    showCell(e.dup, cell(CellDup));
}

void WinMain::EditQRG5_GotFocus() { control<EditField>(u"EditQRG5").selectAll(); }

void WinMain::EditQRG5_LostFocus()
{
    auto& field = control<EditField>(u"EditQRG5");
    field.setText(formatFixed(fieldKHz(field), 3));
}

void WinMain::PopMode5_Change()
{
    Editor e(*this);
    if (e.mode.text() == u"FM") {
        e.rxSub.setEnabled(true);
        e.txSub.setEnabled(true);
        e.dtcs.setEnabled(true);
        setPopup(e.dtcs, 0);
    } else {
        setPopup(e.rxSub, 0);
        setPopup(e.txSub, 0);
        e.rxSub.setEnabled(false);
        e.txSub.setEnabled(false);
        setPopup(e.dtcs, 0);
        e.dtcs.setEnabled(false);
    }
}

void WinMain::PopRXSub5_Change()
{
    Editor e(*this);
    if (!on(e.rxSub))
        return;
    setPopup(e.dtcs, 0);
    if (!on(e.txSub))
        setPopup(e.txSub, e.rxSub.listIndex());
}

void WinMain::PopTXSub5_Change()
{
    Editor e(*this);
    if (on(e.txSub)) {
        setPopup(e.dtcs, 0);
    } else if (on(e.rxSub)) {
        setPopup(e.txSub, e.rxSub.listIndex());
        ui().beep();
        ui().messageBox(QStringLiteral("When RX Sub Tone is on then must TX Sub Tone be on also!"));
    }
}

void WinMain::PopDTCS5_Change()
{
    Editor e(*this);
    if (e.dtcs.listIndex() == 0) {
        e.code.setListIndex(-1);
        e.code.setEnabled(false);
    } else {
        e.code.setListIndex(0);
        e.code.setEnabled(true);
        setPopup(e.rxSub, 0);
        setPopup(e.txSub, 0);
    }
}

void WinMain::PushUse5_Action()
{
    Editor e(*this);
    const double kHz = fieldKHz(e.qrg);
    e.qrg.setText(formatFixed(kHz, 3));  // a refused entry is normalised too

    const int row = e.list.listIndex();
    const RegisterQRG check = checkRegisterQRG(row < e.list.rowCount() ? row : -1, kHz);
    if (check != RegisterQRG::Fits) {
        ui().beep();
        ui().messageBox(registerQRGMessage(check));
        return;
    }

    e.list.setFocus();
    auto toneCell = [](const PopupMenu& p) { return p.isEnabled() ? p.text() : QStringLiteral("-"); };
    e.list.setCell(row, CellEdit, QStringLiteral("X"));
    e.list.setRowKnown(row, true);  // the user's values now
    e.list.setCell(row, CellQRG, e.qrg.text());
    e.list.setCell(row, CellMode, e.mode.text());
    e.list.setCell(row, CellFilter, e.filter.text());
    e.list.setCell(row, CellRXSub, toneCell(e.rxSub));
    e.list.setCell(row, CellTXSub, toneCell(e.txSub));
    e.list.setCell(row, CellDTCS, toneCell(e.dtcs));
    e.list.setCell(row, CellCode, toneCell(e.code));
    e.list.setCell(row, CellDup, e.dup.text().compare(u"Off", Qt::CaseInsensitive) == 0 ? QString() : e.dup.text());
}
