// The File menu's default commands press the page buttons: the shown page's,
// or every page's in tab order under its status text.
#include "SettingsWindow.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

// A window whose shown page the test sets, also to values TabMain refuses.
class PagedWindow : public WinMain {
public:
    int currentPage() const override { return page; }
    int page = 0;
};

// Taken at the moment of the click, since the bar's text changes from page to page and the bar is
// hidden again once a command has returned.
struct Press {
    QString button;
    QString barText;
    bool barVisible;
};

class FileMenu : public SettingsWindow {
protected:
    FileMenu()
    {
        // The base fixture's window is destroyed before the PagedWindow is made, so the two never
        // exist side by side.
        window.reset();
        auto paged = std::make_unique<PagedWindow>();
        // Taken before the move, because page cannot be reached through window's own type. The
        // pointer owns nothing and is valid only while window holds this object.
        shown = paged.get();
        window = std::move(paged);
        for (const SettingsPage& p : settingsPages())
            for (const char* name : {p.saveButton, p.loadButton}) {
                const QString button = QString::fromLatin1(name);
                // The buttons are looked up in the new window, so this must follow the move. The
                // lambda reads bar() at each click, not when connecting.
                QObject::connect(&window->control<QPushButton>(button), &QPushButton::clicked,
                    [this, button] { presses.push_back({button, bar().text(), !bar().isHidden()}); });
            }
    }
    QStringList pressed() const
    {
        QStringList names;
        for (const Press& p : presses)
            names << p.button;
        return names;
    }

    PagedWindow* shown = nullptr;
    QList<Press> presses;
};

TEST_F(FileMenu, SaveAndLoadDefaultPressTheButtonsOfThePageShown)
{
    // The index is the page value, in tab order and not by digit: value 5 is PushSave7 and value 6
    // is PushSave6. The lower-case s of Pushsave3 is part of the name and must match.
    const char* saves[] = {"PushSave1", "PushSave2", "Pushsave3", "PushSave4", "PushSave5", "PushSave7", "PushSave6"};
    const char* loads[] = {"PushLoad1", "PushLoad2", "PushLoad3", "PushLoad4", "PushLoad5", "PushLoad7", "PushLoad6"};
    for (int value = 0; value < 7; ++value) {
        shown->page = value;
        presses.clear();
        EXPECT_FALSE(window->FileSavetoDefault_Action());
        EXPECT_FALSE(window->FileLoadfromDefault_Action());
        // The list must hold just these two presses, save before load: for value 5, PushSave7 and
        // then PushLoad7.
        EXPECT_EQ(pressed(), (QStringList{QString::fromLatin1(saves[value]), QString::fromLatin1(loads[value])}))
            << value;
    }
    // -1 and 7 lie just outside the pages 0 to 6. The commands then press nothing and still return
    // false.
    for (int value : {-1, 7, 100}) {
        shown->page = value;
        presses.clear();
        EXPECT_FALSE(window->FileSavetoDefault_Action());
        EXPECT_FALSE(window->FileLoadfromDefault_Action());
        EXPECT_TRUE(presses.isEmpty()) << value;
    }
    EXPECT_TRUE(bar().isHidden());
}

TEST_F(FileMenu, TheAllPagesCommandsPressEveryPageInTabOrderUnderItsText)
{
    struct Case {
        bool (WinMain::*command)();
        QList<Press> expected;
        QString lastText;
    };
    const Case cases[] = {
        {&WinMain::FileSaveallDefault_Action,
            {{u"PushSave1"_s, u" Saving memories..."_s, true}, {u"PushSave2"_s, u" Saving filter..."_s, true},
                {u"Pushsave3"_s, u" Saving AGC..."_s, true}, {u"PushSave4"_s, u" Saving CW/RTTY..."_s, true},
                {u"PushSave5"_s, u" Saving register..."_s, true}, {u"PushSave7"_s, u" Saving audio..."_s, true},
                {u"PushSave6"_s, u" Saving setup..."_s, true}},
            u" Saving setup..."_s},
        {&WinMain::FileLoadallDefault_Action,
            {{u"PushLoad1"_s, u" Loading Memories..."_s, true}, {u"PushLoad2"_s, u" Loading Filter..."_s, true},
                {u"PushLoad3"_s, u" Loading AGC..."_s, true}, {u"PushLoad4"_s, u" Loading CW/RTTY..."_s, true},
                {u"PushLoad5"_s, u" Loading Register..."_s, true}, {u"PushLoad7"_s, u" Loading Audio..."_s, true},
                {u"PushLoad6"_s, u" Loading Setup..."_s, true}},
            u" Loading Setup..."_s},
    };
    for (const Case& c : cases) {
        presses.clear();
        EXPECT_FALSE((window.get()->*c.command)());
        // Stops the test on a wrong count, since the loop below indexes expected by the position
        // in presses.
        ASSERT_EQ(presses.size(), c.expected.size());
        for (int i = 0; i < presses.size(); ++i) {
            EXPECT_EQ(presses[i].button, c.expected[i].button);
            EXPECT_EQ(presses[i].barText, c.expected[i].barText) << presses[i].button.toStdString();
            EXPECT_TRUE(presses[i].barVisible) << presses[i].button.toStdString();
        }
        // Hiding the bar does not clear it: the last page's text stays in it.
        EXPECT_TRUE(bar().isHidden());
        EXPECT_EQ(bar().text(), c.lastText);
    }
}

TEST_F(FileMenu, SaveAllDefaultThenLoadAllDefaultRestoresEveryPage)
{
    for (const SettingsPage& p : settingsPages())
        fill(p, 1);
    // A load clears the edit flags, so marks left here would make the memory page differ after the
    // round trip.
    for (int r = 0; r < listMem().rowCount(); ++r)
        listMem().setCell(r, MemoryEditFlagColumn, QString());
    QStringList saved;
    for (int digit : {1, 3, 4, 5, 6, 7})
        saved << values(*settingsPageByDigit(digit));

    // The key list below is compared with the whole file, so no earlier entries may be in it.
    ASSERT_FALSE(QFileInfo::exists(PreferencesFile()));
    window->FileSaveallDefault_Action();
    QStringList keys;
    for (const SettingsPage& p : settingsPages())
        for (const SettingsKey& key : p.keys())
            keys << key.key;
    EXPECT_EQ(rootKeys(PreferencesFile()), keys);

    // Other values on the pages, so that the final comparison holds only if the load brings the
    // saved ones back.
    for (const SettingsPage& p : settingsPages())
        fill(p, 2);
    window->FileLoadallDefault_Action();
    QStringList loaded;
    for (int digit : {1, 3, 4, 5, 6, 7})
        loaded << values(*settingsPageByDigit(digit));
    EXPECT_EQ(loaded, saved);
}

} // namespace
