// Controls stored in a file and loaded back from it.
#include "ControlFakes.h"
#include "PlistTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ControlsFileTest : public ::testing::Test {
protected:
    // Deletes the directory and the saved file when the test ends. It is declared before path,
    // which is built from it.
    QTemporaryDir dir;
    QString path = dir.filePath("Quendix746.plist");
};

// The arguments are the name, the index and, for list boxes, the number of columns. The set covers
// boxes with and without an index, and with one column and more.
struct Controls {
    FakeListbox mem{"ListMem", NoControlIndex, 2};
    FakeListbox vfo{"ListVFO", NoControlIndex, 10};
    FakeListbox one{"ListOne", 3, 1};
    FakePopup mode{"PopMode", 1};
    FakeBoolean xon{"CheckXON", NoControlIndex};
    FakeText qso{"EditQSO", NoControlIndex};
};

void fill(Controls& c)
{
    // The last row has only empty cells, to see that it is kept as a row. The box vfo gets no rows
    // at all, which covers an empty list.
    c.mem.setRows({{"1", ""}, {"2", "145.000"}, {"", ""}});
    c.mem.setListIndex(1);
    c.one.setRows({{"a"}, {"b"}});
    c.mode.items = {"LSB", "USB"};
    c.mode.selected = 1;
    c.xon.on = true;
    c.qso.value = "599";
}

// The order of these calls decides the order of the entries in the file, and the golden file is
// compared byte for byte. A new control needs a change there too.
void store(plistDict& root, const Controls& c)
{
    root.SetListbox(c.mem);
    root.SetListbox(c.vfo);
    root.SetListbox(c.one);
    root.SetPopup(c.mode);
    root.SetCheckbox(c.xon);
    root.SetEditField(c.qso);
}

TEST_F(ControlsFileTest, StoredControlsMatchTheGoldenFile)
{
    Controls c;
    fill(c);
    plist doc(path);
    store(*doc.root, c);
    doc.Save();
    // PLIST_TEST_DATA has to be defined as a string literal, since it is joined with the file name
    // at compile time.
    EXPECT_EQ(readBytes(path), readBytes(PLIST_TEST_DATA "/controls.plist"));
}

TEST_F(ControlsFileTest, ControlsComeBackFromASavedFile)
{
    Controls saved;
    fill(saved);
    {
        // Lives in a scope of its own, so the second document gets its content from the file
        // alone.
        plist doc(path);
        store(*doc.root, saved);
        doc.Save();
    }
    plist doc(path);
    EXPECT_FALSE(doc.error);
    Controls loaded;
    // These start values differ from the saved ones, so a load that did nothing would be noticed.
    loaded.xon.on = false;
    loaded.qso.value = "1";
    doc.root->GetListbox(loaded.mem, false);
    doc.root->GetListbox(loaded.vfo, false);
    // With true the stored default is selected after loading; with false the rows are loaded and
    // the selection is left alone.
    doc.root->GetListbox(loaded.one, true);
    doc.root->GetPopup(loaded.mode, true);
    doc.root->GetCheckbox(loaded.xon);
    doc.root->GetEditField(loaded.qso);

    EXPECT_EQ(loaded.mem.rows(), saved.mem.rows());
    EXPECT_EQ(loaded.vfo.rowCount(), 0);
    EXPECT_EQ(loaded.one.rows(), saved.one.rows());
    EXPECT_EQ(loaded.mode.items, saved.mode.items);
    EXPECT_EQ(loaded.mode.selected, 1);
    EXPECT_TRUE(loaded.xon.on);
    EXPECT_EQ(loaded.qso.value, "599");
    // Loading stored nothing new, so a second save writes the same file.
    doc.Save();
    EXPECT_EQ(readBytes(path), readBytes(PLIST_TEST_DATA "/controls.plist"));
}

TEST_F(ControlsFileTest, ColoursWindowsAndMovesSurviveAFile)
{
    {
        plist doc(path);
        doc.root->SetColor("Back", RGBColor{5, 10, 255});
        // Only some fields are set; the top and the height keep the values a new FakeWindow has.
        FakeWindow win;
        win.title_ = "Main";
        win.left_ = -20;
        win.width_ = 750;
        doc.root->SetWindow("Win", win);
        doc.root->child("From").SetString("s", "x");
        // The argument creates "To" before the move starts. The node goes below it under its old
        // key, so it is found as To, From afterwards.
        doc.root->Move("From", &doc.root->child("To"));
        doc.Save();
    }
    plist doc(path);
    EXPECT_EQ(doc.root->GetColor("Back"), (RGBColor{5, 10, 255}));
    FakeWindow win;
    doc.root->GetWindow("Win", win);
    EXPECT_EQ(win.title_, "Main");
    EXPECT_EQ(win.left_, -20);
    EXPECT_EQ(win.width_, 750);
    EXPECT_FALSE(doc.root->Exists("From"));
    EXPECT_EQ(doc.root->child("To").child("From").GetString("s"), "x");
    EXPECT_EQ(doc.root->child("To").AbsolutePath(), ":root:To");
}

}  // namespace
