#include "app/PageAction.h"

#include "mainwindow/WinMain.h"
#include "platform/Ui.h"

#include <QProgressBar>
#include <QPushButton>

const QString NoAnswerMessage = QStringLiteral(
    "No answer from the transceiver. Check that it is on, its CI-V address is 66h and its CI-V baud rate "
    "matches Preferences.");

RadioCommand::RadioCommand(WinMain& window) : window_(window) { window_.radioCommand = this; }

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
    } else if (unanswered_) {
        ui().messageBox(NoAnswerMessage);
    }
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

PageAction::PageAction(WinMain& window)
    : w_(window), scope_(window), bar_(window.control<QProgressBar>(u"ProgressMem"))
{
}

PageAction::~PageAction()
{
    if (!started_)
        return;
    RadioCommand* command = w_.radioCommand;
    if (command && command->failed() && !w_.quitting)
        bar_.setVisible(false);
    else if (command && sentAny_ && !w_.quitting && w_.framesFromRadio() == heardAtStart_)
        command->noAnswer();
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
    heardAtStart_ = w_.framesFromRadio();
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
    sentAny_ = sentAny_ || written;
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

bool PageAction::stopped() const { return w_.actionStopped(); }

void PageAction::finish()
{
    if (stopped())
        return;
    ui().beep();
    bar_.setVisible(false);
}
