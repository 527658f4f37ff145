/*
 * Holds the process-wide choice of desktop, clock and preferences folder, and implements the real
 * clock. ui() and tickClock() return the installed object, or a built-in fallback while the
 * pointer is null, so an installed object must outlive its use. QtClock counts ticks from its own
 * construction, and its doEvents() sleeps to the boundary at which ticks() next changes.
 */
#include "platform/Clock.h"
#include "platform/PreferencesFolder.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

namespace {

// Answers when no desktop was installed: shows nothing, but logs what it
// would have shown, so an entry point that forgot to install one does not
// swallow its error boxes.
class LoggingUi : public Ui {
public:
    void messageBox(const QString& text) override { qWarning("no desktop installed; message box: %s", qPrintable(text)); }
    void prompt(const QString& text) override { qWarning("no desktop installed; prompt: %s", qPrintable(text)); }
    void closePrompts() override {}
    void beep() override { qWarning("no desktop installed; beep"); }
    QString openFileDialog(const QString& title) override
    {
        qWarning("no desktop installed; open dialog \"%s\" cancelled", qPrintable(title));
        return {};
    }
    QString saveFileDialog(const QString& title, const QString&) override
    {
        qWarning("no desktop installed; save dialog \"%s\" cancelled", qPrintable(title));
        return {};
    }
    void openUrl(const QString& url) override { qWarning("no desktop installed; address not opened: %s", qPrintable(url)); }
};

Ui* installedUi = nullptr;
Clock* installedClock = nullptr;
QString folderOverride;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Integer division gives 16,666,666 ns. ticks() and doEvents() must divide by the same value, or
// the sleep would end off the tick change.
constexpr qint64 kNsPerTick = 1'000'000'000LL / 60;

}  // namespace

Ui& ui()
{
    static LoggingUi logging;
    return installedUi ? *installedUi : logging;
}

void setUi(Ui* impl) { installedUi = impl; }

Clock& tickClock()
{
    static QtClock real;
    return installedClock ? *installedClock : real;
}

void setTickClock(Clock* impl) { installedClock = impl; }

QtClock::QtClock() : startNs_(nowNs()) {}

qint32 QtClock::ticks()
{
    return static_cast<qint32>((nowNs() - startNs_) / kNsPerTick);
}

void QtClock::doEvents(int)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const qint64 elapsed = nowNs() - startNs_;
    // With 20,000,000 ns elapsed, tick 1 is running and the next boundary is 33,333,332, so the
    // wait of 13,333,332 ns becomes 14 ms. The result stays within 1 to 17 ms.
    const qint64 nextTickNs = (elapsed / kNsPerTick + 1) * kNsPerTick;
    // Round up so we never wake just before the boundary and spin once more.
    const int ms = static_cast<int>((nextTickNs - elapsed + 999'999) / 1'000'000);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
}

QString preferencesFolder()
{
    if (!folderOverride.isEmpty())
        return folderOverride;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void setPreferencesFolder(const QString& path) { folderOverride = path; }

bool makePreferencesFolder()
{
    // An empty path would otherwise resolve to the current directory and pass as the preferences
    // folder.
    if (preferencesFolder().isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QDir(preferencesFolder()).absolutePath());
    QStringList missing;
    // Climbs to the nearest existing ancestor. Prepending puts the outermost missing folder first,
    // the order needed below because mkdir makes one level at a time.
    for (QString path = folder; !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString up = QFileInfo(path).path();
        // A root is its own parent; without this test a missing root would loop forever.
        if (up == path)
            break;
        path = up;
    }
    const QDir here;
    for (const QString& path : missing)
        if (!here.mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    // A plain file at this path leaves nothing to create, yet must still give false.
    return QFileInfo(folder).isDir();
}
