#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>

class QAbstractItemModel;

namespace Models {
class DialpadButtonsModel;
}

namespace QML {

class MainWindowSelection;

// The dialpad of the main window: its call buttons and the number it shows,
// which is the number the user dials. The number is kept as the
// "dialpadText" property of the holder (the window).
class MainWindowDialpad : public QObject
{
    Q_OBJECT

public:
    MainWindowDialpad(const MainWindowServices &services, MainWindowSelection &selection,
                      QObject &textHolder, QObject *parent);

    QAbstractItemModel *buttons() const;
    // Kept for the last dialled number and offered to the actions.
    void setNumber(const QString &number);
    // The latest source that knows a number wins: this session's calls, the
    // server's call history, then what the dialpad shows.
    QString lastDialedNumber() const;

private:
    MainWindowServices m_Services;
    MainWindowSelection &m_Selection;
    QObject &m_TextHolder;
    Models::DialpadButtonsModel *m_Buttons = nullptr;
};

} // namespace QML
