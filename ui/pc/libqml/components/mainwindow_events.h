#pragma once

#include "mainwindow_services.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>

class QVariant;

namespace QML {

class Window;
struct MainWindowBackends;

// What the main window's backends do when the window changes: the view that
// QML switched to, the window's own events (language, wheel, activation,
// state, close), and the contact hover card that follows the pointer.
class MainWindowEvents : public QObject
{
    Q_OBJECT

public:
    MainWindowEvents(const MainWindowServices &services, const MainWindowBackends &backends,
                     Window &window);

    // The view state lives in QML; whoever changed it, the backends follow.
    void viewChanged(const QString &view);
    void follow(QEvent::Type type);
    // The card follows the pointer only over the window that has the focus.
    void showContactCard(const QVariant &contact);
    void hideContactCard();
    // The search text of the contacts and directory views changed.
    void searchTextChanged(const QString &text, bool clearSelection);

private:
    void retranslate();

    MainWindowServices m_Services;
    const MainWindowBackends &m_Backends;
    Window &m_Window;
};

} // namespace QML
