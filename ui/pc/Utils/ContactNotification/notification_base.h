#pragma once

#include <QtCore/QMap>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

class QAbstractItemModel;

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Kelvo

namespace Utils {
namespace ContactNotification {

// Follows a bool state of every contact of the contacts manager's list (a
// model role) and tells a subclass when a contact's state changed in a way
// it accepts; one pass over many rows notifies at most once. A contact's
// first known state, and every state before the contacts manager has loaded
// its contacts, are taken silently: the roster arriving is no change. A
// contact removed and listed again is no stranger.
class NotificationBase : public QObject
{
    Q_OBJECT

public:
    // The roles of the contact list that give a contact's identifier and,
    // for the presence players, whether it is online.
    static constexpr int s_ContactIdRole = 298;
    static constexpr int s_OnlineRole = 314;

    NotificationBase(Kelvo::Contacts::Contacts *contacts, int stateRole, QObject *parent);

public slots:
    void rowsInserted(const QModelIndex &parent, int start, int end);
    void rowsRemoved(const QModelIndex &parent, int start, int end);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

protected:
    virtual void notify(Kelvo::Contacts::IContact *contact);
    virtual bool acceptsState(bool state) const;

    // Takes the states of rows first to last; silent: nothing is announced.
    void readRows(int first, int last, bool silent);
    QAbstractItemModel *model() const { return m_Model; }

private:
    bool isSilent() const;

    const int m_StateRole;
    QMap<int, bool> m_States;
    QSet<int> m_Known;
    QPointer<QAbstractItemModel> m_Model;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
};

} // namespace ContactNotification
} // namespace Utils
