#pragma once

#include <QtCore/QObject>

class QClipboard;

// Copies text for QML and pastes clipboard text as something dialable.
class QmlClipboardAdapter : public QObject
{
    Q_OBJECT

public:
    explicit QmlClipboardAdapter(QObject *parent = nullptr);

    Q_INVOKABLE void setText(const QString &text, bool setSelection = true);
    Q_INVOKABLE QString getText() const;
    // Digits and "+" (a leading one only), with "#*," when DTMF is allowed;
    // formatForPasting turns words such as "ext" into a dialling pause.
    Q_INVOKABLE QString getDialpadText(bool allowDtmf = true, bool formatForPasting = false) const;
    // A SIP or TEL address with its address characters, or else a number.
    Q_INVOKABLE QString getPhoneNumberOrTelUri() const;

private:
    QClipboard *m_Clipboard;
};
