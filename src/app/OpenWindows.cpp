#include "app/OpenWindows.h"

#include <QHash>

namespace {

QHash<QByteArray, QPointer<QWidget>>& registry()
{
    static QHash<QByteArray, QPointer<QWidget>> windows;
    return windows;
}

}  // namespace

void markWindowOpen(QWidget* window, const char* className)
{
    registry().insert(className, window);
}

void markWindowClosed(QWidget* window)
{
    for (auto it = registry().begin(); it != registry().end();) {
        if (it.value() == window)
            it = registry().erase(it);
        else
            ++it;
    }
}

QWidget* openWindow(const char* className)
{
    return registry().value(className).data();
}
