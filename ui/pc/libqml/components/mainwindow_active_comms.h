#pragma once

#include <QtCore/QObject>

class QAbstractItemModel;

namespace Kelvo::Models {
class ActiveCommsFilter;
class ActiveCommsModel;
class SelectionHandler;
} // namespace Kelvo::Models

namespace Utils {
class ActiveSelectionHandler;
}

namespace QML {

struct MainWindowServices;

// The active communications of the main window and, in a list apart, the
// active meetings; each list with its selection.
class MainWindowActiveComms : public QObject
{
    Q_OBJECT

public:
    MainWindowActiveComms(const MainWindowServices &services, QObject *parent);

    Kelvo::Models::ActiveCommsModel *model() const;
    QAbstractItemModel *commsFilter() const;
    Kelvo::Models::SelectionHandler *commsList() const;
    Utils::ActiveSelectionHandler *commsSelection() const;
    Kelvo::Models::SelectionHandler *meetingsList() const;
    Utils::ActiveSelectionHandler *meetingsSelection() const;
    bool isEmpty() const;
    void clearSelections();

public slots:
    // Makes the current session's row current in both lists.
    void selectActiveSession();

signals:
    void countChanged();

private:
    Kelvo::Models::ActiveCommsFilter *createList(bool meetings,
                                                 Kelvo::Models::SelectionHandler *&list);

    Kelvo::Models::ActiveCommsModel *m_Model = nullptr;
    Kelvo::Models::ActiveCommsFilter *m_CommsFilter = nullptr;
    Kelvo::Models::SelectionHandler *m_CommsList = nullptr;
    Utils::ActiveSelectionHandler *m_CommsSelection = nullptr;
    Kelvo::Models::SelectionHandler *m_MeetingsList = nullptr;
    Utils::ActiveSelectionHandler *m_MeetingsSelection = nullptr;
};

} // namespace QML
