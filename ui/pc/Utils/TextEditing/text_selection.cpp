/*
 * Holds the text, range, sender and time of one selection and formats it for copying, with or
 * without a header.
 */
#include "text_selection.h"

#include "Utils/Core/string_helper.h"

#include <QtCore/QLocale>

namespace Utils {

TextSelection::TextSelection(QObject *parent)
    : QObject(parent)
{ }

void TextSelection::set(const QString &text, int start, int end, const QString &sender,
                        const QDateTime &timestamp)
{
    m_Text = text;
    m_Start = start;
    m_End = end;
    m_Sender = sender;
    m_Timestamp = timestamp;
}

void TextSelection::clear()
{
    // A range of -1 to -1 means no selection; it is in place before the signal, so slots already
    // read the cleared state.
    m_Start = -1;
    m_End = -1;
    m_Text.clear();
    emit selectionCleared();
}

// The placeholders are filled in one pass, so "%" in names and texts stays as it is.
QString TextSelection::toText(bool withHeader) const
{
    if (!withHeader || (!m_Timestamp.isValid() && m_Sender.isEmpty()))
        return m_Text;
    // With sender "Ann" and text "100%1" this gives "Ann: 100%1"; chained arg calls would fill the
    // "%1" inside the text.
    if (!m_Timestamp.isValid())
        return tr("%1: %2").arg(m_Sender, m_Text);
    const QString header
        = tr("[%1 %2]").arg(QLocale::system().toString(m_Timestamp.date(), QLocale::ShortFormat),
                            StringHelper::timeFormatWithoutSeconds(m_Timestamp.time()));
    if (m_Sender.isEmpty())
        return tr("%1: %2").arg(header, m_Text);
    return tr("%1 %2: %3").arg(header, m_Sender, m_Text);
}

} // namespace Utils
