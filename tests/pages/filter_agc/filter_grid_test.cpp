// The filter grid's rules and Reset, on plain values and on the window's
// controls (whose own events must run the same rules), and the decoders that
// place width and shape replies.
#include "PageFixture.h"
#include "pages/filter_agc/FilterGrid.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <array>
#include <optional>
#include <utility>

namespace {

// Cells 1-12 as texts of twelve '0'/'1', cell 1 first.
struct GridState {
    std::array<int, 12> widths{};
    std::string sharps = "000000000000";
    std::string shown = "111111000000";
    std::string widthsKnown = "111111111111";
    // Shapes the radio answered in the running read.
    std::string held = "000000000000";
};

// The grid as plain values; a changed assignment runs the cell's rule, as
// the controls' events do, with the changed width known meanwhile.
class GridModel : public FilterGridAccess {
public:
    explicit GridModel(const GridState& s) : state(s) {}
    int width(int c) const override { return state.widths[c - 1]; }
    bool sharp(int c) const override { return state.sharps[c - 1] == '1'; }
    bool shapeShown(int c) const override { return state.shown[c - 1] == '1'; }
    bool widthKnown(int c) const override { return c == changing || state.widthsKnown[c - 1] == '1'; }
    bool shapeHeld(int c) const override { return state.held[c - 1] == '1'; }
    void setWidth(int c, int w) override
    {
        if (state.widths[c - 1] == w)
            return;
        state.widths[c - 1] = w;
        const int outer = std::exchange(changing, c);
        PopWidthRule(*this, c);
        changing = outer;
    }
    void setSharp(int c, bool v) override
    {
        if (sharp(c) == v)
            return;
        state.sharps[c - 1] = v ? '1' : '0';
        CheckSharpRule(*this, c);
    }
    void setShapeShown(int c, bool v) override { state.shown[c - 1] = v ? '1' : '0'; }

    GridState state;
    int changing = 0;
};

struct RuleCase {
    const char* what;
    GridState before;
    enum { Width, Sharp } op;
    int cell;
    int value;
    std::string sharps;  // after
    std::string shown;   // after
};

// CW widths 1200, 500, 250 with the shapes ticked, unticked, unticked.
GridState cwMixed() { return {{16, 9, 4}, "100000000000"}; }

const RuleCase ruleCases[] = {
    {"wide SSB width at start shows its box as it was", {}, RuleCase::Width, 8, 10,
        "000000000000", "111111010000"},
    {"wide SSB width takes the shape of the row's shown box", {{0, 0, 0, 0, 0, 0, 28}, "000000100000", "111111100000"},
        RuleCase::Width, 8, 14, "000000110000", "111111110000"},
    {"narrow SSB width hides its box and keeps the value", {{0, 0, 0, 0, 0, 0, 0, 14}, "000000010000", "111111010000"},
        RuleCase::Width, 8, 9, "000000010000", "111111000000"},
    {"wide again alone shows the kept value", {{0, 0, 0, 0, 0, 0, 0, 9}, "000000010000"},
        RuleCase::Width, 8, 10, "000000010000", "111111010000"},
    {"Data row follows the same rule", {{0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 9, 4}, "000000000100", "111111000100"},
        RuleCase::Width, 11, 20, "000000000110", "111111000110"},
    {"RTTY width changes no shape", {{0, 0, 0, 28, 9, 4}, "000100000000"},
        RuleCase::Width, 5, 20, "000100000000", "111111000000"},
    {"ticking CW 2 ticks its narrow class only", cwMixed(), RuleCase::Sharp, 2, 1,
        "111000000000", "111111000000"},
    {"unticking the only wide CW cell touches no other", cwMixed(), RuleCase::Sharp, 1, 0,
        "000000000000", "111111000000"},
    {"CW 1 to 400 Hz joins the narrow class's shape", cwMixed(), RuleCase::Width, 1, 7,
        "000000000000", "111111000000"},
    {"CW 3 to 2400 Hz joins CW 1's wide class", cwMixed(), RuleCase::Width, 3, 28,
        "101000000000", "111111000000"},
    {"CW 1 to 1000 Hz stays wide alone", cwMixed(), RuleCase::Width, 1, 14,
        "100000000000", "111111000000"},
    {"CW cell taking a shape spreads it over its class", {{16, 20, 9}, "010000000000"}, RuleCase::Width, 3, 28,
        "111000000000", "111111000000"},
    {"same CW width again changes nothing", cwMixed(), RuleCase::Width, 1, 16,
        "100000000000", "111111000000"},
    {"ticking one RTTY box ticks the row", {}, RuleCase::Sharp, 5, 1, "000111000000", "111111000000"},
    {"unticking one RTTY box unticks the row", {{}, "000111000000"}, RuleCase::Sharp, 6, 0,
        "000000000000", "111111000000"},
    {"code setting a hidden SSB box sets the shown ones", {{0, 0, 0, 0, 0, 0, 28, 9, 22}, "000000000000", "111111101000"},
        RuleCase::Sharp, 8, 1, "000000111000", "111111101000"},
    // A rule ties two cells only through known widths (the one being
    // changed is known), and overwrites no shape the radio answered.
    {"ticking CW 2 crosses no unknown width", {{16, 9, 4}, "100000000000", "111111000000", "110111111111"},
        RuleCase::Sharp, 2, 1, "110000000000", "111111000000"},
    {"CW 1 to 400 Hz takes no shape through an unknown width",
        {{16, 9, 4}, "101000000000", "111111000000", "101111111111"}, RuleCase::Width, 1, 7,
        "101000000000", "111111000000"},
    {"CW 1's own new width ties it, known or not", {{16, 9, 4}, "100000000000", "111111000000", "011111111111"},
        RuleCase::Width, 1, 7, "000000000000", "111111000000"},
    {"the radio's CW shape stays when its class's is placed",
        {{7, 7, 4}, "000000000000", "111111000000", "111111111111", "100000000000"}, RuleCase::Sharp, 2, 1,
        "011000000000", "111111000000"},
    {"the radio's CW shape stays when its width joins a class", {{16, 9, 4}, "100000000000", "111111000000",
        "111111111111", "100000000000"}, RuleCase::Width, 1, 7, "100000000000", "111111000000"},
    {"the radio's RTTY shape stays when the row's is set",
        {{}, "000000000000", "111111000000", "111111111111", "000100000000"}, RuleCase::Sharp, 5, 1,
        "000011000000", "111111000000"},
    {"a wide SSB width takes no shape from a box of unknown width",
        {{0, 0, 0, 0, 0, 0, 28}, "000000100000", "111111100000", "111111011111"}, RuleCase::Width, 8, 14,
        "000000100000", "111111110000"},
    {"the radio's SSB shape stays when its box shows again", {{0, 0, 0, 0, 0, 0, 28, 9}, "000000100000",
        "111111100000", "111111111111", "000000010000"}, RuleCase::Width, 8, 14, "000000100000", "111111110000"},
    {"the radio's Data shape stays when the row's is set", {{0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 20, 4}, "000000000110",
        "111111000110", "111111111111", "000000000100"}, RuleCase::Sharp, 11, 0, "000000000100", "111111000110"},
    {"a hidden SSB box's shape crosses no unknown width",
        {{0, 0, 0, 0, 0, 0, 28, 9, 22}, "000000000000", "111111101000", "111111110111"}, RuleCase::Sharp, 8, 1,
        "000000110000", "111111101000"},
};

std::string sharpsOf(const FilterGridAccess& g)
{
    std::string s;
    for (int c = 1; c <= 12; ++c)
        s += g.sharp(c) ? '1' : '0';
    return s;
}
std::string shownOf(const FilterGridAccess& g)
{
    std::string s;
    for (int c = 1; c <= 12; ++c)
        s += g.shapeShown(c) ? '1' : '0';
    return s;
}

void apply(FilterGridAccess& g, const RuleCase& c)
{
    if (c.op == RuleCase::Width)
        g.setWidth(c.cell, c.value);
    else
        g.setSharp(c.cell, c.value != 0);
}

class FilterGridWindow : public PageFixture {
protected:
    // The controls read through the same interface as the model.
    class WindowFilterGridProbe : public FilterGridAccess {
    public:
        explicit WindowFilterGridProbe(FilterGridWindow& f) : f_(f) {}
        int width(int c) const override { return f_.width(c).listIndex(); }
        bool sharp(int c) const override { return f_.sharp(c).isChecked(); }
        bool shapeShown(int c) const override { return !f_.sharp(c).isHidden(); }
        bool widthKnown(int c) const override { return f_.window->known.known(widthKey(c)); }
        bool shapeHeld(int c) const override { return f_.window->known.heardDuringAction(shapeKey(c)); }
        // As the user does it: through the control, whose event runs the rule.
        void setWidth(int c, int w) override { f_.width(c).setCurrentIndex(w); }
        void setSharp(int c, bool v) override { f_.sharp(c).setChecked(v); }
        void setShapeShown(int, bool) override {}

    private:
        FilterGridWindow& f_;
    };

    // Puts a state on the controls without raising their events; its held
    // shapes are the answers of a read that runs until the next place().
    void place(const GridState& s)
    {
        action.reset();
        window->known = KnownValues();
        action.emplace(window->known);
        for (int c = 1; c <= 12; ++c) {
            const QSignalBlocker b1(width(c)), b2(sharp(c));
            width(c).setListIndex(s.widths[c - 1]);
            sharp(c).setChecked(s.sharps[c - 1] == '1');
            sharp(c).setVisible(s.shown[c - 1] == '1');
            if (s.widthsKnown[c - 1] == '1')
                window->known.learn(widthKey(c));
            if (s.held[c - 1] == '1')
                window->known.heard(shapeKey(c));
        }
    }
    WindowFilterGridProbe grid() { return WindowFilterGridProbe(*this); }

    std::optional<KnownValues::Action> action;
};

}  // namespace

TEST(FilterGridRules, OnPlainValues)
{
    for (const RuleCase& c : ruleCases) {
        GridModel g(c.before);
        apply(g, c);
        EXPECT_EQ(sharpsOf(g), c.sharps) << c.what;
        EXPECT_EQ(shownOf(g), c.shown) << c.what;
    }
}

// A shape the rules complete from another cell is known only where the
// other cell's shape is known and so is what ties the two: both widths for
// a CW width class and for the SSB and Data boxes (whose showing follows
// the width), nothing for the RTTY row's one shape. Known widths and own
// shapes as texts of twelve '0'/'1', cell 1 first.
TEST(FilterGridRules, ACompletedShapeIsKnownOnlyFromKnownSources)
{
    // CW 1200, 500, 250 Hz; RTTY; SSB with filter 3 narrow (hidden); Data
    // with filter 2 narrow. The shapes of each row held equal by the rules.
    const GridState grid{{16, 9, 4, 28, 9, 4, 34, 28, 5, 16, 9, 22}, "", "111111110101"};
    const struct {
        const char* what;
        int cell;
        std::string widthsKnown, shapesKnown;
        bool known;
        std::string sharps = "011000111000";
    } cases[] = {
        {"its own", 2, "000000000000", "010000000000", true},
        {"CW from its class", 2, "011000000000", "001000000000", true},
        {"CW, its own width unknown", 2, "001000000000", "001000000000", false},
        {"CW, the source's width unknown", 2, "010000000000", "001000000000", false},
        {"CW, the source's shape unknown", 2, "011000000000", "000000000000", false},
        {"CW from another class", 1, "111000000000", "011000000000", false},
        {"CW from another class holding the same shape", 1, "111000000000", "011000000000", false,
            "111000111000"},
        {"CW, a shape not the same", 2, "011000000000", "001000000000", false, "110000111000"},
        {"RTTY from the row", 4, "000000000000", "000001000000", true},
        {"SSB from a hidden box the radio answered", 7, "000000101000", "000000001000", true},
        {"SSB, its own width unknown", 7, "000000001000", "000000001000", false},
        {"SSB, the source's width unknown", 7, "000000100000", "000000001000", false},
        {"SSB, a hidden box itself", 9, "000000111000", "000000110000", false},
        {"Data from a shown box", 12, "000000000101", "000000000100", true},
        {"Data, the source's width unknown", 12, "000000000001", "000000000100", false},
    };
    for (const auto& c : cases) {
        GridModel g(grid);
        g.state.sharps = c.sharps;
        const FilterSources sources{[&](int cell) { return c.widthsKnown[cell - 1] == '1'; },
                                    [&](int cell) { return c.shapesKnown[cell - 1] == '1'; }};
        EXPECT_EQ(shapeKnown(g, c.cell, sources), c.known) << c.what;
    }
}

TEST_F(FilterGridWindow, ControlEventsRunTheRules)
{
    for (const RuleCase& c : ruleCases) {
        place(c.before);
        auto g = grid();
        apply(g, c);
        EXPECT_EQ(sharpsOf(g), c.sharps) << c.what;
        EXPECT_EQ(shownOf(g), c.shown) << c.what;
    }
}

TEST_F(FilterGridWindow, ResetGivesFixedWidthsAndShapesAndKeepsNarrowDataShapes)
{
    const std::array<int, 12> widths = {16, 9, 4, 28, 9, 4, 34, 28, 22, 16, 9, 4};
    // From a grid that differs everywhere (Data 11 and 12 ticked, shown),
    // and from the start state (Data 11 and 12 cleared, hidden).
    GridState busy{{40, 40, 40, 31, 31, 31, 40, 40, 40, 40, 40, 40}, "111111111111", "111111111111"};
    const struct {
        GridState before;
        std::string sharps;
    } cases[] = {{busy, "111111000111"}, {GridState{}, "111111000100"}};
    for (const auto& c : cases) {
        place(c.before);
        for (int round = 0; round < 2; ++round) {  // twice is as once
            window->control<QPushButton>(u"PushDefault2").click();
            auto g = grid();
            for (int cell = 1; cell <= 12; ++cell)
                EXPECT_EQ(g.width(cell), widths[cell - 1]) << cell;
            EXPECT_EQ(sharpsOf(g), c.sharps);
            EXPECT_EQ(shownOf(g), "111111111100");
        }
    }
    EXPECT_TRUE(line->written.isEmpty());
}

// A reply fills the cell the sweep asked about, only while the radio has
// confirmed that cell's mode and filter (by accepting the sweep's mode frame)
// and only until the sweep changes it again; a width beyond the cell's list,
// a request's echo, or a reply when nothing is asked changes nothing.
TEST_F(FilterGridWindow, WidthRepliesFillOnlyTheCellAskedAboutOnceTheRadioConfirmedIt)
{
    const struct {
        const char* hexText;
        Selection selection;
        int asked;
        int cell;  // 0: no cell changes
        int width;
    } cases[] = {
        {"1A 03 15", Confirmed, 2, 2, 15},
        {"1A 03 15", Confirmed, 9, 9, 15},
        {"1A 03 28", Confirmed, 11, 11, 28},
        {"1A 03 31", Confirmed, 6, 6, 31},
        {"1A 03 40", Confirmed, 1, 1, 40},
        {"1A 03 41", Confirmed, 1, 0, 0},
        {"1A 03 32", Confirmed, 6, 0, 0},
        {"1A 03", Confirmed, 2, 0, 0},
        {"1A 03 15 00", Confirmed, 2, 0, 0},
        {"1A 03 15", Unconfirmed, 2, 0, 0},
        {"1A 03 15", Refused, 2, 0, 0},
        {"1A 03 15", ChangedSince, 2, 0, 0},
        {"1A 03 15", NoSweep, 2, 0, 0},
    };
    for (const auto& c : cases) {
        GridState all5;
        all5.widths.fill(5);
        place(all5);
        window->known = KnownValues();
        select(c.selection, RadioSelection::Reply::Width, c.asked);
        window->GetFilterWidth(QString::fromLatin1(c.hexText));
        for (int cell = 1; cell <= 12; ++cell) {
            EXPECT_EQ(width(cell).listIndex(), cell == c.cell ? c.width : 5)
                << c.hexText << " asked " << c.asked << " selection " << c.selection << " cell " << cell;
            EXPECT_EQ(window->known.known(widthKey(cell)), cell == c.cell) << c.hexText << " cell " << cell;
        }
        window->radioSelection.end();
    }
}

TEST_F(FilterGridWindow, ShapeRepliesTickForZeroClearForOneAndSkipHiddenDataBoxes)
{
    const struct {
        const char* hexText;
        Selection selection;
        int cell;     // asked, and the box to look at
        bool before;  // its value first
        bool after;
    } cases[] = {
        {"1A 08 01", Confirmed, 1, true, false},
        {"1A 08 00", Confirmed, 1, false, true},
        // The radio's shape is 00 or 01; any other byte is garbled.
        {"1A 08 02", Confirmed, 1, false, false},
        {"1A 08 02", Confirmed, 1, true, true},
        {"1A 08 10", Confirmed, 1, true, true},
        {"1A 08", Confirmed, 1, false, false},
        {"1A 08 00 00", Confirmed, 1, false, false},
        {"1A 08 00", Confirmed, 9, false, true},      // hidden SSB box: set all the same
        {"1A 08 00", Confirmed, 12, false, false},    // hidden Data box: kept
        {"1A 08 00", Confirmed, 10, false, true},     // shown Data box
        {"1A 08 00", Unconfirmed, 1, false, false},
        {"1A 08 00", ChangedSince, 1, false, false},
        {"1A 08 00", NoSweep, 1, false, false},
    };
    for (const auto& c : cases) {
        GridState s;
        s.shown = "111111000100";
        s.sharps[c.cell - 1] = c.before ? '1' : '0';
        place(s);
        select(c.selection, RadioSelection::Reply::Shape, c.cell);
        window->GetFilterShape(QString::fromLatin1(c.hexText));
        EXPECT_EQ(sharp(c.cell).isChecked(), c.after) << c.hexText << " cell " << c.cell;
        EXPECT_EQ(sharp(c.cell).isHidden(), s.shown[c.cell - 1] == '0') << c.hexText << " cell " << c.cell;
        window->radioSelection.end();
    }
}
