#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Utils {

// The selected part of one chat message, with the message's sender and time
// for the header of a copy that spans messages.
class TextSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectionStart READ getStart CONSTANT)
    Q_PROPERTY(int selectionEnd READ getEnd CONSTANT)
    Q_PROPERTY(QString selection READ getText CONSTANT)

public:
    explicit TextSelection(QObject *parent = nullptr);

    int getStart() const { return m_Start; }
    int getEnd() const { return m_End; }
    QString getText() const { return m_Text; }
    QString getSender() const { return m_Sender; }
    QDateTime getTimestamp() const { return m_Timestamp; }

    void set(const QString &text, int start, int end, const QString &sender,
             const QDateTime &timestamp);
    void clear();
    QString toText(bool withHeader) const;

signals:
    void selectionCleared();

private:
    int m_Start = -1;
    int m_End = -1;
    QString m_Text;
    QString m_Sender;
    QDateTime m_Timestamp;
};

} // namespace Utils
