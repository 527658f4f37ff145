/*
 * Holds the creation order as plain text and parses it once into lists of name and index.
 * createControls walks the result from the first batch to the last and looks up a design row for
 * each key, so every name must match its row letter for letter, including spellings such as
 * PopPolartity or Pushsave3. The order also reaches further: Controls records it, and both
 * raiseOpenEvents and the search for the default button follow it.
 */
#include "mainwindow/CreationOrder.h"

#include "plist/ListboxAccess.h"

#include <QRegularExpression>

namespace {

// "Name" or "Name(index)", separated by blanks.
QList<ControlKey> parseBatch(const char* text)
{
    // Digits at the end of a name belong to the name; only a number in parentheses is an index.
    // PopMode1 is thus one name without an index, while EditCW(1) gives EditCW and 1.
    static const QRegularExpression token(QStringLiteral("(\\w+)(?:\\((\\d+)\\))?"));
    QList<ControlKey> keys;
    // The test is on the length of the captured index, not its value: SliderAudio(0) captures one
    // character and gets index 0, TX captures none and gets NoControlIndex.
    for (const auto& m : token.globalMatch(QString::fromLatin1(text)))
        keys.push_back({m.captured(1), m.capturedLength(2) ? m.captured(2).toInt() : NoControlIndex});
    return keys;
}

// Adjacent literals are joined, so a line that continues must end in a blank: without it,
// EditChannel and PopMode1 would fuse into one name that has no design row. A comma ends a batch.
// A container must stand before its contents, but its contents may run on into the next batch:
// PopBKDelay closes batch 3 and its caption StaticText50 opens batch 4, both in GroupBox8.
const char* const Batches[] = {
    // 0
    "TabMain ListMem EditName EditQRG1 EditQRG2 CheckSplit PushUse1 TX PushRead1 EditChannel "
    "PopMode1 PopFilter1 PopRXSub1 PopTXSub1 PopDTCS1 PopCode1 PopDup CheckScan StaticText15 "
    "PopMode2 PopFilter2 PopRXSub2 PopTXSub2 PopDTCS2 PopCode2 PushBlank StaticText16 PushWrite1 "
    "ProgressMem PushRead2 CheckWriteAll PushSave1 PushLoad1 PushWrite2 PushSave2 PushLoad2 "
    "GroupBox1 StaticText18 StaticText19 StaticText20 StaticText17 "
    "SliderAudio(3) SliderAudio(4) SliderAudio(1) SliderAudio(2) "
    "StaticAudio(1) StaticAudio(2) StaticAudio(3) StaticAudio(4) GroupBox2",
    // 1
    "StaticAudio(5) StaticAudio(6) StaticAudio(7) StaticAudio(8) "
    "StaticText21 StaticText22 StaticText23 StaticText24 "
    "SliderAudio(7) SliderAudio(8) SliderAudio(5) SliderAudio(6) GroupBox3 "
    "StaticAudio(9) StaticAudio(10) StaticAudio(11) StaticAudio(12) "
    "StaticText25 StaticText26 StaticText27 StaticText28 "
    "SliderAudio(11) SliderAudio(12) SliderAudio(9) SliderAudio(10) "
    "PushDefault7 PushRead3 PushWrite3 PushRead4 GroupBox4 "
    "StaticText11 StaticText8 StaticText9 StaticText10 StaticText12 StaticText13 StaticText14 "
    "PopAGC(1) PopAGC(3) PopAGC(2) PopAGC(7) PopAGC(9) PopAGC(8) PopAGC(4) PopAGC(6) PopAGC(5) "
    "PopAGC(10) PopAGC(12) PopAGC(11) PushDefault3",
    // 2
    "GroupBox5 SliderAudio(0) StaticAudio(0) StaticText29 SliderAudio(13) StaticAudio(13) StaticText30 "
    "SliderAudio(14) StaticAudio(14) StaticText31 SliderAudio(15) StaticAudio(15) StaticText32 "
    "SliderAudio(16) StaticAudio(16) StaticText33 SliderAudio(17) StaticAudio(17) StaticText34 "
    "PopLimiter StaticText35 PushRead7 PushWrite7 PushRead5 ListVFO EditQRG5 PopMode5 PopFilter5 "
    "PopRXSub5 PopTXSub5 PopDTCS5 PopCode5 PopDup5 StaticText36 GroupBox6 StaticText2 StaticText3 "
    "PopWidth(2) CheckSharp(2) PopWidth(3) CheckSharp(3) PopWidth(11) CheckSharp(11) "
    "PopWidth(12) CheckSharp(12) PopWidth(8) CheckSharp(8) PopWidth(9) CheckSharp(9) PopWidth(5)",
    // 3
    "CheckSharp(5) PopWidth(6) CheckSharp(6) PushDefault2 StaticText1 StaticText4 StaticText5 "
    "StaticText6 StaticText7 PopWidth(1) CheckSharp(1) PopWidth(10) CheckSharp(10) "
    "PopWidth(7) CheckSharp(7) PopWidth(4) CheckSharp(4) PushWrite5 CheckWriteAll5 PushUse5 "
    "PushRead6 GroupBox7 EditCW(1) StaticText37 EditCW(2) StaticText38 EditCW(3) StaticText39 "
    "EditCW(4) StaticText40 PopCWAbv PopInc StaticText41 StaticText42 EditQSO StaticText43 "
    "PopRepeat StaticText44 GroupBox8 PopKeyerType StaticText48 PopRatio StaticText45 PopUpDown "
    "StaticText49 PopPolartity StaticText47 PopRise StaticText46 PopBKDelay",
    // 4
    "StaticText50 GroupBox9 PopMark StaticText51 PopShift StaticText52 PopRTTYKey StaticText53 "
    "PopUSOS StaticText54 PopNewLine StaticText55 PopScreen StaticText56 PushDefault4 PushWrite4 "
    "TabPanel2 StaticText58 SliderMenu(1) StaticMenu(1) StaticText59 SliderMenu(2) StaticMenu(2) "
    "StaticText60 SliderMenu(3) StaticMenu(3) PopMenu(4) StaticText62 PopMenu(5) StaticText63 "
    "PopMenu(6) StaticText64 PopMenu(7) StaticText65 PopMenu(8) StaticText66 PopMenu(9) StaticText57 "
    "PopMenu(10) StaticText61 PopMenu(11) StaticText67 PopMenu(13) StaticText68 StaticText69 "
    "StaticText70 EditMenue(12) EditMenue(14) EditMenue(15) EditMenue(16)",
    // 5
    "StaticText71 StaticText72 PopMenu(17) StaticText73 PopMenu(19) StaticText74 PopMenu(20) "
    "StaticText75 PopMenu(21) StaticText76 PopMenu(22) StaticText77 PopMenu(23) StaticText78 "
    "PopMenu(24) StaticText79 PopMenu(25) StaticText80 PopMenu(26) StaticText81 PopMenu(27) "
    "StaticText82 PopMenu(28) StaticText83 PopMenu(29) StaticText84 PopMenu(30) StaticText85 "
    "PopMenu(31) StaticText86 PopMenu(32) StaticText87 PopMenu(33) StaticText88 PopMenu(34) "
    "StaticText89 PopMenu(35) StaticText90 PopMenu(36) StaticText91 PopMenu(37) StaticText92 "
    "PopSign PushWrite6 Pushsave3 PushLoad3 PushSave4 PushLoad4 PushSave5 PushLoad5",
    // 6
    ("PushSave7 PushLoad7 PushSave6 PushLoad6 PushDefault PopRYFilterWidth StaticText93 PopRYFilter "
     "StaticText94 PopTwin StaticText95 TimerListMem PushCancel StaticStatus StaticBarText"),
};

} // namespace

// The outer position is the batch number. The reference stays valid until the program ends its
// static objects.
const QList<QList<ControlKey>>& creationBatches()
{
    static const QList<QList<ControlKey>> batches = [] {
        QList<QList<ControlKey>> all;
        // Each parsed text is appended as one inner list, which keeps the batch boundaries.
        for (const char* batch : Batches)
            all << parseBatch(batch);
        return all;
    }();
    return batches;
}
