#pragma once
// The application object and the start-up sequence. Qt's QApplication is made
// first by main(); App is the program's own object beside it.
#include <QObject>

class MenuBar1;

class App : public QObject {
    Q_OBJECT
public:
    // The one application object; made on first use when start-up has not
    // run (as in tests).
    static App& instance();

    // Part of the application's interface (the waits pump through the tick
    // clock directly). Runs the events that are pending, nested inside the caller.
    // `allowance` is -1 inside wait loops, or a time in milliseconds.
    void DoEvents(int allowance);

    // The menu bar the application holds (the main window shows it).
    MenuBar1* menuBar() const;

    // Start-up after the toolkit is up: document types, the application
    // object with its menu bar, then the main window, created and shown.
    static void StartUp();
    // Runs the event loop until the application quits; returns its exit code
    // after dropping the main window (nothing is saved).
    static int Run();

private:
    App();
    static void InitFileTypes();
    static void NewAppInstance();
    // Part of the start-up sequence: the place for application-level menu
    // handlers, of which there are none.
    static void ApplicationAddMenuHandlers();
    static void MakeDefaultView();
};
