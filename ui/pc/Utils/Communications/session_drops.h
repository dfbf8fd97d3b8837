#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
} // namespace Kelvo

namespace Utils {

class CommunicationsDragDropHandler;

namespace Communications {

class SessionFiles;

// What may be dropped on one communication's view and what a drop does:
// files ("text/uri-list") go to the file transfer when the session may send
// files; contacts from a contact list or active communications go to the
// drag-and-drop handler, which decides and carries the drop out.
class SessionDrops : public QObject
{
    Q_OBJECT

public:
    // The MIME types a drag names its content by.
    static const QString ContactFormat;
    static const QString ActiveCommunicationFormat;
    static const QString FilesFormat;

    // handler: null refuses every drop of contacts.
    SessionDrops(Kelvo::Controllers::CommunicationSession *session, SessionFiles *files,
                 CommunicationsDragDropHandler *handler, QObject *parent);

    CommunicationsDragDropHandler *handler() const { return m_Handler; }
    // A drag of these formats carrying these ids (comma-separated) may be
    // dropped.
    bool accepts(const QStringList &formats, const QString &ids) const;
    // Carries the drop out; false when it was refused.
    bool drop(const QStringList &formats, const QString &ids, const QList<QUrl> &urls);

signals:
    // Contacts or communications were dropped and handed on.
    void dropped();

private:
    bool acceptsContacts(const QStringList &formats, const QString &ids) const;

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    SessionFiles *const m_Files;
    QPointer<CommunicationsDragDropHandler> m_Handler;
};

} // namespace Communications
} // namespace Utils
