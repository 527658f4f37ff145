#include "app/PageAction.h"

#include "app/RadioMenu.h"
#include "mainwindow/TabPanel.h"
#include "mainwindow/WinMain.h"
#include "platform/Ui.h"

#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

struct MissedGroup {
    QString group;
    PageAction::Listing listing;
    QStringList names;
};

// "Memory channels 1-5, 7, P2; Setup items 02, 11": the requests without an
// answer, by group in the order of their first request.
QString missedText(const QList<MissedGroup>& groups)
{
    QStringList parts;
    for (const MissedGroup& g : groups)
        parts << g.group + u' ' + listedNames(g.names, g.listing);
    return parts.join(u"; "_qs);
}

// The number a name writes in plain decimal ("7", not "07" or "+7"), or -1.
int plainNumber(const QString& name)
{
    if (name.isEmpty() || name.size() > 9 || (name.size() > 1 && name[0] == u'0'))
        return -1;
    for (const QChar c : name)
        if (c < u'0' || c > u'9')
            return -1;
    return name.toInt();
}

// The TabMain page of a page digit.
QWidget* pageWidget(WinMain& w, int digit)
{
    const auto pages = radioMenuPages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].digit == digit)
            return w.control<TabPanel>(u"TabMain").page(int(i));
    return nullptr;
}

}  // namespace

const QString NoAnswerMessage = QStringLiteral(
    "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
    "matches Preferences.");

RadioCommand::RadioCommand(WinMain& window) : window_(window), radioFramesAtStart_(window.framesFromRadioToUs())
{
    window_.radioCommand = this;
}

RadioCommand::~RadioCommand()
{
    window_.radioCommand = nullptr;
    window_.commandPress = false;
    if (window_.quitting)
        return;
    if (failed_) {
        if (!failure_.isEmpty()) {
            ui().beep();
            ui().messageBox(failure_);
        }
    } else if (sentAny_ && window_.framesFromRadioToUs() == radioFramesAtStart_) {
        // One box for a silent radio, not a list of everything asked.
        ui().messageBox(NoAnswerMessage);
        missed_.clear();
    }
    if (!missed_.isEmpty())
        ui().messageBox(QStringLiteral("No answer for: %1. Read again to complete the %2.")
                            .arg(missed_.join(u"; "_qs), missed_.size() > 1 ? u"pages"_qs : u"page"_qs));
    if (!unsent_.empty())
        ui().messageBox(unsent_.message());
}

void RadioCommand::portFailed(const QString& message)
{
    // The first failure is the one that stopped the command.
    if (failed_)
        return;
    failed_ = true;
    failure_ = message;
}

void RadioCommand::press(const QString& button)
{
    window_.commandPress = true;
    window_.control<QPushButton>(button).click();
    window_.commandPress = false;
}

PageAction::PageAction(WinMain& window, int pageDigit)
    : w_(window), scope_(window), bar_(window.control<QProgressBar>(u"ProgressMem")), pageDigit_(pageDigit)
{
}

PageAction::~PageAction()
{
    // The answers count until what is missing is listed here: answers_
    // ends the action for the decoders only after this body.
    if (!started_)
        return;
    w_.ownAnswers.clear();
    RadioCommand* command = w_.radioCommand;
    if (!command || w_.quitting)
        return;
    if (command->failed()) {
        bar_.setVisible(false);
        return;
    }
    if (!sentAny_)
        return;
    // Also when this page heard nothing: unless the whole command did, the
    // page's requests are named like any other missed answers.
    QList<MissedGroup> groups;
    for (const Request& r : asked_) {
        if (answered(r))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.group == r.group; });
        if (group == groups.end())
            groups.append({r.group, r.listing, {r.name}});
        else if (!group->names.contains(r.name))
            group->names.append(r.name);
    }
    if (!groups.isEmpty())
        command->missed(missedText(groups));
}

bool PageAction::start()
{
    if (w_.refuseWhileBusy())
        return false;
    if (!w_.radioCommand)
        own_.emplace(w_);
    started_ = true;
    if (!w_.OpenPort()) {
        w_.radioCommand->portFailed();
        return false;
    }
    radioBytesAtStart_ = w_.bytesFromRadioToUs();
    answers_.emplace(w_.known);
    w_.ownAnswers.clear();
    lock_.emplace(pageWidget(w_, pageDigit_));
    return true;
}

void PageAction::showBar(int maximum)
{
    count_ = 0;
    bar_.setMaximum(maximum);
    bar_.setValue(0);
    bar_.setVisible(true);
}

void PageAction::showBarMaximumLast(int maximum)
{
    count_ = 0;
    bar_.setValue(0);
    bar_.setVisible(true);
    bar_.setMaximum(maximum);
}

void PageAction::setBar(int value)
{
    count_ = value;
    if (value > bar_.maximum())
        bar_.setMaximum(value);
    bar_.setValue(value);
}

void PageAction::step()
{
    ++count_;
    bar_.setValue(qMin(count_, bar_.maximum()));
}

bool PageAction::send(const CIVFrame& frame, Wait wait)
{
    if (stopped())
        return false;
    bool written = false;
    switch (wait) {
    case Wait::Tacks:
        written = w_.SendFrame(frame);
        break;
    case Wait::Fixed:
        written = w_.SendFrameFixedWait(frame);
        break;
    case Wait::UntilSent:
        written = w_.SendFrameXmitWait(frame);
        break;
    case Wait::None:
        written = w_.SendFrameNoWait(frame);
        break;
    }
    if (written) {
        sentAny_ = true;
        if (w_.radioCommand)
            w_.radioCommand->sent();
    }
    // A port that failed during the wait may have dropped the frame with
    // what it still held: count it as not sent, so its row keeps its mark.
    return written && !stopped();
}

bool PageAction::sendAndStep(const CIVFrame& frame, Wait wait)
{
    if (stopped())
        return false;
    send(frame, wait);
    if (stopped())
        return false;
    step();
    return true;
}

void PageAction::wait()
{
    if (!stopped())
        w_.WaitTacks();
}

void PageAction::unsent(const QString& where, const ValueFault& fault)
{
    if (w_.radioCommand)
        w_.radioCommand->unsent().add(where, fault);
}

void PageAction::note(const QString& line)
{
    if (w_.radioCommand)
        w_.radioCommand->unsent().note(line);
}

KnownWrite::KnownWrite(PageAction& action, QString page, QString one, QString many)
    : action_(action), page_(std::move(page)), one_(std::move(one)), many_(std::move(many))
{
}

KnownWrite::~KnownWrite()
{
    if (unknown_ > 0 && !action_.stopped())
        action_.note(QStringLiteral("%1: %2 %3 never read, loaded or edited")
                         .arg(page_)
                         .arg(unknown_)
                         .arg(unknown_ == 1 ? one_ : many_));
}

bool KnownWrite::admit(bool known)
{
    if (!known)
        ++unknown_;
    return known;
}

bool KnownWrite::admit(const ValueKey& key) { return admit(action_.window().known.known(key)); }

bool KnownWrite::noneKnown(int total, bool anyKnown)
{
    if (total == 0 || anyKnown)
        return false;
    unknown_ += total;
    return true;
}

bool KnownWrite::noneKnownOf(int rows, const std::function<bool(int)>& chosen, const std::function<bool(int)>& known)
{
    int count = 0;
    bool anyKnown = false;
    for (int row = 0; row < rows; ++row)
        if (chosen(row)) {
            ++count;
            anyKnown = anyKnown || known(row);
        }
    return noneKnown(count, anyKnown);
}

void PageAction::expect(const ValueKey& key) { w_.known.expect(key); }

void PageAction::asked(const QString& group, const QString& name, const ValueKey& key, Listing listing)
{
    expect(key);
    asked_.append({group, name, key, {}, listing});
}

void PageAction::asked(const QString& group, const QString& name, const ValueKey& key, Derived derived)
{
    expect(key);
    asked_.append({group, name, key, std::move(derived), Listing::OneByOne});
}

bool PageAction::answered(const Request& request) const
{
    const Answered heard = [this](const ValueKey& key) { return w_.known.heardInAction(key); };
    return heard(request.key) || (request.derived && request.derived(heard));
}

QString listedNames(const QStringList& names, PageAction::Listing listing)
{
    if (listing == PageAction::Listing::OneByOne)
        return names.join(u", "_qs);
    constexpr qsizetype ShortestRange = 3;  // "7, 8" stays two names
    QStringList parts;
    for (qsizetype i = 0; i < names.size();) {
        qsizetype end = i + 1;
        const int first = plainNumber(names[i]);
        if (first >= 0)
            while (end < names.size() && plainNumber(names[end]) == first + (end - i))
                ++end;
        if (end - i >= ShortestRange) {
            parts << names[i] + u'-' + names[end - 1];
        } else {
            for (qsizetype k = i; k < end; ++k)
                parts << names[k];
        }
        i = end;
    }
    return parts.join(u", "_qs);
}

bool PageAction::stopped() const { return w_.actionStopped(); }

bool PageAction::missingAnswers() const
{
    return std::any_of(asked_.begin(), asked_.end(),
                       [&](const Request& r) { return !answered(r); });
}

void PageAction::settle()
{
    if (settled_ || stopped())
        return;
    settled_ = true;
    // A slow line, or a short wait, puts the last answers behind the last
    // request: while some are missing, wait on as long as the radio still
    // talks (a bounded number of times; nothing is asked again). Bytes of
    // a reply still arriving are talk: a long reply in pieces may take
    // longer than a wait to come whole. A radio that said nothing at all is
    // not waited for.
    constexpr int MostSettlingWaits = 10;
    const bool heardAny = w_.bytesFromRadioToUs() != radioBytesAtStart_;
    for (int i = 0; i < MostSettlingWaits && heardAny && missingAnswers() && !stopped(); ++i) {
        const quint64 before = w_.bytesFromRadioToUs();
        w_.WaitTacks();
        if (w_.bytesFromRadioToUs() == before)
            break;
    }
}

void PageAction::finish()
{
    // A sweep putting the radio back while the window closes ends quietly.
    if (w_.quitting)
        return;
    settle();
    if (stopped())
        return;
    ui().beep();
    bar_.setVisible(false);
}

PageAction::Restoring::Restoring(PageAction& action) : w_(action.w_) { ++w_.restoring; }

PageAction::Restoring::~Restoring()
{
    if (--w_.restoring == 0)
        w_.restoreDeadline.reset();
}
