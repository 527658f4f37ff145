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

class SilentUi : public Ui {
public:
    void messageBox(const QString&) override {}
    void beep() override {}
    QString openFileDialog(const QString&) override { return {}; }
    QString saveFileDialog(const QString&, const QString&) override { return {}; }
    void openUrl(const QString&) override {}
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

constexpr qint64 kNsPerTick = 1'000'000'000LL / 60;

}  // namespace

Ui& ui()
{
    static SilentUi silent;
    return installedUi ? *installedUi : silent;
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
    if (preferencesFolder().isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QDir(preferencesFolder()).absolutePath());
    QStringList missing;
    for (QString path = folder; !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString up = QFileInfo(path).path();
        if (up == path)
            break;
        path = up;
    }
    const QDir here;
    for (const QString& path : missing)
        if (!here.mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    return QFileInfo(folder).isDir();
}
