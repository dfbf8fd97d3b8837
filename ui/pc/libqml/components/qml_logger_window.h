#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

namespace QML {

// A diagnostic window that lists the QML engine's warnings as the logger
// reports them. Built on first use; closing it deletes it, and the next use
// builds a new one with an empty list.
class QmlLoggerWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysShowOnStartup READ alwaysShowOnStartup WRITE setAlwaysShowOnStartup NOTIFY
                   alwaysShowOnStartupChanged)

public:
    ~QmlLoggerWindow() override;

    // The window, built, shown and activated on first use.
    static QmlLoggerWindow *instance();
    static void destroyInstance();

    // Application setting 42.
    bool alwaysShowOnStartup() const;
    // Stores the value and always announces it, changed or not.
    void setAlwaysShowOnStartup(bool show);

signals:
    void alwaysShowOnStartupChanged(bool show);

private:
    QmlLoggerWindow();

    void showAndActivate();

    static QPointer<QmlLoggerWindow> m_Instance;
};

} // namespace QML
