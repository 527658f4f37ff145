#include "mainwindow/PageProgress.h"

#include "mainwindow/WinMain.h"

#include <QProgressBar>

PageProgress::PageProgress(WinMain& w, int maximum) : bar_(w.control<QProgressBar>(u"ProgressMem"))
{
    bar_.setValue(0);
    bar_.setMaximum(maximum);
    bar_.show();
}

void PageProgress::step() { bar_.setValue(++count_); }

void PageProgress::hide() { bar_.hide(); }
