#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QSocketNotifier;

// A listening local socket that keeps listening whatever happens to one
// connection attempt: a failed accept (the open-file limit reached) drops
// that attempt and the socket goes on. QLocalServer closes itself instead.
class LocalListener : public QObject
{
    Q_OBJECT

public:
    explicit LocalListener(QObject *parent = nullptr);
    ~LocalListener() override;

    // Listens on path (mode 0600), replacing nothing: the path must be free.
    bool listen(const QString &path, QString *error);
    bool isListening() const { return m_Fd >= 0; }
    void close();

signals:
    // A new connection; the receiver owns the descriptor.
    void accepted(qintptr descriptor);

private:
    void acceptPending();
    void refuseOneForLackOfDescriptors();
    void pauseUntilDescriptorsAreFree();

    int m_Fd = -1;
    int m_SpareFd = -1;
    QString m_Path;
    QSocketNotifier *m_Notifier = nullptr;
    bool m_ToldLackOfDescriptors = false;
};
