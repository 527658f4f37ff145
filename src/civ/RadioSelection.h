#pragma once
// What a sweep has set the radio to, and what the radio itself has confirmed
// of it since. The radio answers a width, shape or time-constant request
// for whatever it has selected at that moment, so a reply fills the cell the
// sweep asked about only while the radio has confirmed every setting that
// cell needs, and only until the sweep changes the selection again. The
// echo of our own frames confirms nothing: only the radio's acceptance (FB)
// of the frame that made the change, or its own report of the setting.
//
// An FB names no frame. The radio answers every set frame with FB or FA, in
// the order it hears them, and answers a request with data; so an FB is the
// change's own only when the change is the one set frame of the sweep still
// without its FB or FA. While an earlier one is still owed (late, or lost
// on the line), an FB may be that frame's and confirms nothing: the sweep
// asks the radio instead.
//
// A filter the operator selects with the radio's own key has two witnesses:
// the radio's report of the key (a mode frame 01), and its answer to the
// sweep's question (04) after it. Only when both name the same mode and
// filter is the filter taken: a report the line changed into another valid
// filter, a lost report or a lost answer takes none. The answer must come
// after the sweep's question: one before it is an earlier question's, late
// (with the previous key's late report it would name the filter the radio
// was on before this key).
#include <array>
#include <optional>

class RadioSelection {
public:
    // Mode and filter (mode * 10 + filter), data mode (0, 1), AGC selection.
    enum class Setting { Mode, Data, Agc };
    static constexpr int SettingCount = 3;
    // What a sweep asks the radio for.
    enum class Reply { Width, Shape, Time };
    static constexpr int ReplyCount = 3;

    // Where a report of a setting comes from: the radio's answer to a
    // question, or its report of a change made on its front panel.
    enum class From { Answer, Report };

    static constexpr int modeValue(int mode, int filter) { return mode * 10 + filter; }

    // A sweep starts and ends; outside one, no reply has a cell.
    void begin();
    void end();

    // The sweep sends a frame that sets `setting` to `value`: unconfirmed
    // until the radio accepts that frame or reports the value. A request
    // asked before goes unanswered from now on.
    void change(Setting setting, int value);
    // The operator selects a filter with the radio's own key: the mode stays,
    // and the filter is the one the radio reports last (a double press
    // reports twice) if its next answer about its mode and filter names the
    // same; else none. The sweep's next request or set frame before that
    // answer ends the wait with none. A request asked before goes
    // unanswered from now on.
    void awaitFilterKey();
    // The sweep asks the radio which mode and filter it is on, to settle the
    // key: only an answer after this question can be its answer. One that
    // comes before (an earlier question's, late) settles nothing.
    void askFilterKey()
    {
        if (keyOpen_)
            keyAsked_ = true;
    }
    // The answer that settles the filter key is still to come.
    bool filterKeyOpen() const { return keyOpen_; }
    // The sweep sends a frame that sets something else (the radio answers it
    // FB or FA): an acceptance after it is not the last change's.
    void otherFrame();

    // The radio accepted (FB) or refused (FA) a set frame; which one, it
    // does not say.
    void acknowledged(bool accepted);
    // The radio reported a setting: an answer to a question, or the report
    // of a change made on its front panel.
    void reported(Setting setting, int value, From from = From::Answer);

    // Every setting the sweep made is confirmed.
    bool confirmed() const;
    // A setting the sweep made that the radio has not confirmed, and that
    // its answer to a question can confirm (not a filter key still unsettled
    // or settled on none).
    bool unconfirmed(Setting setting) const;
    // The filter the radio reported after awaitFilterKey() and named again
    // in its answer, once it did.
    std::optional<int> reportedFilter() const;

    // The sweep asks for a reply of `kind` about `cell`.
    void ask(Reply kind, int cell);
    // The cell a reply of `kind` fills now: the one asked about since the
    // last change, while the selection is confirmed; else none.
    std::optional<int> cellFor(Reply kind) const;

private:
    struct State {
        bool set = false;        // the sweep made this setting
        int value = 0;
        bool anyFilter = false;  // Mode: the filter key has not settled a filter
        bool confirmed = false;
    };
    // The sweep's own frames after the key end the time in which the radio's
    // report and answer settle the filter.
    void keyTaken()
    {
        keyOpen_ = false;
        keyAsked_ = false;
        keyReport_.reset();
    }
    State& state(Setting s) { return states_[static_cast<int>(s)]; }
    const State& state(Setting s) const { return states_[static_cast<int>(s)]; }

    bool active_ = false;
    std::array<State, SettingCount> states_{};
    std::array<std::optional<int>, ReplyCount> asked_{};
    std::optional<Setting> pending_;  // the change whose acceptance counts
    int owed_ = 0;                    // set frames sent without their FB or FA yet
    bool keyOpen_ = false;            // the filter key awaits the answer that settles it
    bool keyAsked_ = false;           // the sweep has asked the question that answer answers
    std::optional<int> keyReport_;    // the radio's last report since the key
};
