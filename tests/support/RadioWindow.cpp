#include "RadioWindow.h"

#include "civ/PortPreferences.h"
#include "mainwindow/ControlFactory.h"
#include "platform/Clock.h"
#include "platform/SystemPorts.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

RadioWindow::RadioWindow(Port port)
{
    QFile::remove(PreferencesFile());
    setUi(&fakeUi);
    setTickClock(&clock);
    setSystemPorts(&ports);
    // Stays set while the fixture lives, so a window a test makes anew gets
    // an in-memory port too.
    setSerialPortMaker([this](QObject* parent) {
        line = new FakeSerialPort(parent);
        return line.data();
    });
    window = std::make_unique<WinMain>();
    // Start-up names the stored port it cannot find; there is none here.
    fakeUi.messages.clear();
    fakeUi.beeps = 0;
    window->tacks = 6;
    ports.ports = {QStringLiteral("ttyUSB0")};
    if (port == Port::Chosen)
        window->TXSettings().setPort(0, ports.ports);
}

RadioWindow::~RadioWindow()
{
    radio.reset();
    window.reset();
    setSerialPortMaker({});
    setSystemPorts(nullptr);
    setTickClock(nullptr);
    setUi(nullptr);
}

void RadioWindow::attachRadio()
{
    QString error;
    ASSERT_TRUE(sim.loadFixture(RadioSim::standardFixture(), &error)) << error.toStdString();
    attachRadioAsIs();
}

void RadioWindow::attachRadioAsIs()
{
    // The one attached before lets go of the clock first, so the new one
    // chains onto what the test set.
    radio.reset();
    radio = std::make_unique<RadioOnFakePort>(sim, *line, &clock);
}

void RadioWindow::settle()
{
    if (radio)
        radio->deliverAll();
    QCoreApplication::processEvents();
}

void RadioWindow::restart()
{
    radio.reset();
    window.reset();
    window = std::make_unique<WinMain>();
    window->tacks = 6;
    window->TXSettings().setPort(0, ports.ports);
    attachRadioAsIs();
    fakeUi.messages.clear();
    fakeUi.beeps = 0;
}

void RadioWindow::press(const char* button) const { control<QPushButton>(button).click(); }

QStringList RadioWindow::written() const
{
    QStringList out;
    for (const QByteArray& frame : line->written)
        out << QString::fromLatin1(frame.toHex(' ').toUpper());
    return out;
}

QStringList RadioWindow::writtenBodies() const
{
    QStringList out;
    for (const QByteArray& frame : line->written)
        out << QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
    return out;
}

QByteArray RadioWindow::fromRadio(const QString& bodyHex)
{
    return QByteArray::fromHex("FEFE0066") + QByteArray::fromHex(bodyHex.toLatin1()) + QByteArray::fromHex("FD");
}

void RadioWindow::receive(const QString& bodyHex) { line->feed(fromRadio(bodyHex)); }

void RadioWindow::whileAsked(const QList<ValueKey>& asked, const std::function<void()>& deliver)
{
    const KnownValues::Action action(window->known);
    for (const ValueKey& key : asked)
        window->known.expect(key);
    deliver();
}

void RadioWindow::receiveAsked(const ValueKey& asked, const QString& bodyHex)
{
    whileAsked({asked}, [&] { receive(bodyHex); });
}
