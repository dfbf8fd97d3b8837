#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

namespace Utils {
class ShortcutHandler;
}

namespace QML {

// The product's About window: name, version, build, copyright, licence
// notices and links in three tabs, at a fixed size. A Ctrl+click on the
// product name lists the diagnostic functions that have a shortcut now.
class About : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString organizationName READ organizationName CONSTANT)
    Q_PROPERTY(int buildYear READ buildYear CONSTANT)
    Q_PROPERTY(QString qtversionInfo READ qtversionInfo CONSTANT)
    Q_PROPERTY(QString dravoBuildInfo READ dravoBuildInfo CONSTANT)

public:
    About(Utils::ShortcutHandler *shortcutHandler, bool alwaysOnTop, QWindow *parent = nullptr);
    ~About() override;

    QString productName() const;
    QString organizationName() const;
    int buildYear() const;
    QString qtversionInfo() const;
    QString dravoBuildInfo() const;

    QSize minimumSize() const override;
    QSize maximumSize() const override;

    // The year of a compiler build date ("MMM d yyyy", a single-digit day
    // padded with a space); 0 when it cannot be read.
    static int yearOfBuildDate(const QString &buildDate);

    Q_INVOKABLE QStringList activeShortcuts() const;
    Q_INVOKABLE void shortcutLinkClicked(const QString &name);

signals:
    void shortcutsChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateTitle();

    QPointer<Utils::ShortcutHandler> m_ShortcutHandler;
};

} // namespace QML
