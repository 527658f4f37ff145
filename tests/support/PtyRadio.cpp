#include "PtyRadio.h"

#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class PtyRadioWorker : public QObject {
public:
    explicit PtyRadioWorker(PtyRadio& radio) : radio_(radio) {}

    void start()
    {
        notifier_ = new QSocketNotifier(radio_.masterFd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readLine(); });
        // The simulator's output is written from this thread only. A late
        // piece is owed from the answer that makes it until it is written.
        radio_.sim_.setOutput([this](const QByteArray& bytes, int delayMs) {
            if (delayMs <= 0) {
                writeLine(bytes);
                return;
            }
            ++radio_.owed_;
            if (holdLate_)
                held_ << bytes;
            else
                QTimer::singleShot(delayMs, this, [this, bytes] { writeLate(bytes); });
        });
    }

    void holdLate() { holdLate_ = true; }
    void sendHeld()
    {
        const QList<QByteArray> pieces = std::exchange(held_, {});
        for (const QByteArray& piece : pieces)
            writeLate(piece);
    }
    void writeLate(const QByteArray& bytes)
    {
        writeLine(bytes);
        --radio_.owed_;
    }

    void stop()
    {
        delete notifier_;
        notifier_ = nullptr;
        QMutexLocker lock(&radio_.mutex_);
        radio_.sim_.setOutput({});
    }

    void readLine()
    {
        // Owed from before the bytes leave the line until the answers to
        // them are on it.
        ++radio_.owed_;
        char buf[512];
        for (;;) {
            const ssize_t n = ::read(radio_.masterFd_, buf, sizeof buf);
            if (n <= 0)
                break;  // EAGAIN: all read
            radio_.heard_ += n;
            QMutexLocker lock(&radio_.mutex_);
            radio_.sim_.receive(QByteArray(buf, static_cast<qsizetype>(n)));
        }
        --radio_.owed_;
    }

    void writeLine(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(radio_.masterFd_, bytes.constData() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN) {
                QThread::usleep(200);
                continue;
            }
            if (n <= 0)
                return;
            done += n;
            radio_.said_ += n;
        }
    }

private:
    PtyRadio& radio_;
    QSocketNotifier* notifier_ = nullptr;
    bool holdLate_ = false;
    QList<QByteArray> held_;
};

PtyRadio::PtyRadio()
{
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B19200);
    cfsetospeed(&raw, B19200);
    if (openpty(&masterFd_, &slaveFd_, name, &raw, nullptr) != 0) {
        masterFd_ = slaveFd_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    ::fcntl(masterFd_, F_SETFL, ::fcntl(masterFd_, F_GETFL) | O_NONBLOCK);

    thread_ = new QThread;
    worker_ = new PtyRadioWorker(*this);
    worker_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::started, worker_, [this] { worker_->start(); });
    thread_->start();
}

PtyRadio::~PtyRadio()
{
    if (thread_) {
        QMetaObject::invokeMethod(worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
        delete worker_;  // its thread has ended: nothing of it runs any more
        delete thread_;
    }
    if (masterFd_ >= 0)
        ::close(masterFd_);
    if (slaveFd_ >= 0)
        ::close(slaveFd_);
}

void PtyRadio::pressFilter()
{
    // The output goes through the worker's thread like every answer.
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            QMutexLocker lock(&mutex_);
            sim_.pressFilter();
        },
        Qt::BlockingQueuedConnection);
}

void PtyRadio::holdLateOutput()
{
    QMetaObject::invokeMethod(worker_, [this] { worker_->holdLate(); }, Qt::BlockingQueuedConnection);
}

void PtyRadio::sendLateOutput()
{
    QMetaObject::invokeMethod(worker_, [this] { worker_->sendHeld(); });
}
