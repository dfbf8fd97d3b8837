/*
 * Connects QML to the system clipboard and reduces pasted text to what can be dialled, by deleting
 * characters outside an allowed set and then later plus signs.
 */
#include "qml_clipboard_adapter.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

QString removeDisallowed(QString text, const QString &allowed)
{
    // The set is pasted into a character class, so a literal "-" must stand last in it.
    return text.remove(QRegularExpression(QStringLiteral("[^%1]").arg(allowed)));
}

// Only a plus sign at the very start survives.
QString keepLeadingPlusOnly(QString text)
{
    // Each character swallows the plus signs behind it: "++49+30" becomes "+4930".
    return text.replace(QRegularExpression(QStringLiteral("(.)\\+*")), QStringLiteral("\\1"));
}

} // namespace

QmlClipboardAdapter::QmlClipboardAdapter(QObject *parent)
    : QObject(parent)
    , m_Clipboard(QGuiApplication::clipboard())
{ }

void QmlClipboardAdapter::setText(const QString &text, bool setSelection)
{
    m_Clipboard->setText(text, QClipboard::Clipboard);
    if (setSelection)
        m_Clipboard->setText(text, QClipboard::Selection);
}

QString QmlClipboardAdapter::getText() const
{
    return m_Clipboard->text(QClipboard::Clipboard);
}

QString QmlClipboardAdapter::getDialpadText(bool allowDtmf, bool formatForPasting) const
{
    QString text = m_Clipboard->text(QClipboard::Clipboard);
    QString allowed = QStringLiteral("1234567890+");
    if (allowDtmf)
        allowed += QStringLiteral("#*,");
    if (allowDtmf && formatForPasting) {
        // Must run before the letters are deleted: "123 ext 45" becomes "123,45" instead of
        // "12345".
        text.replace(QRegularExpression(QStringLiteral("[a-zA-Z][a-zA-Z :]*")),
                     QStringLiteral(","));
        // "Tel: +49" now starts with a comma, which would cost the plus its leading place.
        while (text.startsWith(QLatin1Char(',')))
            text.remove(0, 1);
    }
    return keepLeadingPlusOnly(removeDisallowed(text, allowed));
}

QString QmlClipboardAdapter::getPhoneNumberOrTelUri() const
{
    // Trimmed because the scheme is only recognised at the very start.
    const QString text = m_Clipboard->text(QClipboard::Clipboard).trimmed();
    const bool isAddress
        = QRegularExpression(QStringLiteral("^(sip|sips|tel):")).match(text).hasMatch();
    if (isAddress)
        return removeDisallowed(text, QStringLiteral("a-zA-Z0-9@.+;=:-"));
    return keepLeadingPlusOnly(removeDisallowed(text, QStringLiteral("1234567890+#*-")));
}
