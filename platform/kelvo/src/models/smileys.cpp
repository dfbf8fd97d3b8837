/*
 * Turns smileys and emoji in HTML-escaped text into img tags and offers the known smileys as a
 * list model. Both uses rest on one XML file that is read on first need: rowCount and
 * replaceInWord call ensureLoaded, load walks the file, and readSmiley fills the row list and two
 * look-up tables leading from an escaped text or an emoji to a row. A replacement cuts the text
 * into words, looks each one up and lets picture write the tag for the row found.
 */
#include "kelvo/models/smileys.h"

#include <quor/apache_logger.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>

namespace Kelvo {
namespace Models {

namespace {

// The unit that may follow an emoji to ask for its picture form; replaceInWord drops it after a
// match, as the picture already stands for both.
const QChar KVariationSelector(0xFE0F);

// The picture's address beside the smileys file: a resource file's pictures
// are resources too.
QString imageUrl(const QString &file, const QString &image)
{
    // For ":/smileys/list.xml" the folder is ":/smileys", so "a.png" becomes "qrc:/smileys/a.png";
    // a file on disk gives a file URL instead.
    const QString folder = QFileInfo(file).path();
    if (file.startsWith(QLatin1Char(':')))
        return QStringLiteral("qrc") + folder + QLatin1Char('/') + image;
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + image).toString();
}

// A picture name stays a plain file name beside the smileys file and never
// leaves the attribute it is written into.
bool isPlainImageName(const QString &image)
{
    static const QString forbidden = QStringLiteral("/\\\"'<>&:");
    if (image.isEmpty() || image.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : image) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

} // namespace

Smileys::Smileys(const QString &file, QObject *parent)
    : QAbstractListModel(parent)
    , m_File(file)
{ }

int Smileys::rowCount(const QModelIndex &parent) const
{
    // Loading before the first count is given out means the rows need no insert signals later.
    ensureLoaded();
    return parent.isValid() ? 0 : m_Smileys.size();
}

QVariant Smileys::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Smiley &smiley = m_Smileys.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return smiley.texts.value(0);
    case ImageRole:
        return smiley.imageUrl;
    case SmileyTypeRole:
        return QVariant::fromValue(smiley.type);
    case TextsRole:
        return smiley.texts;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Smileys::roleNames() const
{
    static const QHash<int, QByteArray> names{{Qt::DisplayRole, "shortcut"},
                                              {ImageRole, "image"},
                                              {SmileyTypeRole, "smileyType"},
                                              {TextsRole, "texts"}};
    return names;
}

QString Smileys::replaceSmileysAndEmojis(const QString &escapedText, int width, int height) const
{
    const QSize size(width, height);
    // Splitting keeps empty parts, so joining with the same character brings back runs of spaces
    // and empty lines unchanged.
    QStringList lines = escapedText.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString &word : words)
            word = replaceInWord(word, size);
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

QString Smileys::replaceInWord(const QString &escapedWord, const QSize &size) const
{
    ensureLoaded();
    // A text smiley has to be the whole word: ":)" matches, "ok:)" does not. Word and keys are
    // both escaped, so a smiley written with an angle bracket is found too.
    const int row = m_ByText.value(escapedWord, -1);
    if (row >= 0)
        return picture(row, escapedWord, size);
    if (m_ByEmoji.isEmpty())
        return escapedWord;
    QString result;
    int copiedUpTo = 0;
    // Positions count UTF-16 units. In "a", a surrogate pair and "b", the match starts at 1 with
    // length 2: "a" and the picture go to the result, copiedUpTo becomes 3, and "b" is added after
    // the loop.
    for (int position = 0; position < escapedWord.size();) {
        // Plain ASCII is never an emoji: most words skip the look-ups.
        if (escapedWord.at(position).unicode() < 0x80) {
            ++position;
            continue;
        }
        int length = 0;
        const int emojiRow = emojiAt(escapedWord, position, &length);
        if (emojiRow < 0) {
            ++position;
            continue;
        }
        result += escapedWord.midRef(copiedUpTo, position - copiedUpTo);
        result += picture(emojiRow, escapedWord.mid(position, length), size);
        position += length;
        if (position < escapedWord.size() && escapedWord.at(position) == KVariationSelector)
            ++position;
        copiedUpTo = position;
    }
    // A match moves copiedUpTo to at least 1, so 0 means that nothing was replaced.
    if (!copiedUpTo)
        return escapedWord;
    result += escapedWord.midRef(copiedUpTo);
    return result;
}

// The longest smiley emoji at the position (a pair of surrogates or one unit).
int Smileys::emojiAt(const QString &word, int position, int *length) const
{
    // Two units are tried first, so that a one-unit emoji does not win over a longer entry that
    // begins with the same unit.
    for (int candidate = 2; candidate >= 1; --candidate) {
        if (position + candidate > word.size())
            continue;
        const int row = m_ByEmoji.value(word.mid(position, candidate), -1);
        if (row >= 0) {
            *length = candidate;
            return row;
        }
    }
    return -1;
}

QString Smileys::picture(int row, const QString &alt, const QSize &size) const
{
    const QString url = m_Smileys.at(row).imageUrl;
    // A size is valid when neither side is negative: one negative side leaves out both attributes,
    // while 0 is written as it stands. The arg call fills all places in one pass, so a "%1" within
    // alt stays as it is.
    if (!size.isValid())
        return QStringLiteral("<img src=\"%1\" alt=\"%2\"/>").arg(url, alt);
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"/>")
        .arg(url, QString::number(size.width()), QString::number(size.height()), alt);
}

void Smileys::ensureLoaded() const
{
    if (m_Loaded)
        return;
    // Set before loading, so an unreadable file is tried and logged once, not again for every
    // word.
    m_Loaded = true;
    load();
}

void Smileys::load() const
{
    QFile file(m_File);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARNING << "No smileys: cannot read " << m_File;
        return;
    }
    QXmlStreamReader xml(&file);
    if (xml.readNextStartElement() && xml.name() == QLatin1String("smileys")) {
        while (xml.readNextStartElement()) {
            // Both branches stop at the end of their element, which lets the loop go on with the
            // next sibling.
            if (xml.name() == QLatin1String("smiley"))
                readSmiley(xml);
            else
                xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        // Raised only when the parser has no error of its own, so that the log names the first
        // cause.
        xml.raiseError(QStringLiteral("the root element is not \"smileys\""));
    }
    if (xml.hasError()) {
        LOG_WARNING << "Smileys file " << m_File << " is broken at line " << xml.lineNumber()
                    << ": " << xml.errorString() << "; " << m_Smileys.size() << " smileys kept";
    }
}

// One smiley element: kept when its number is known, its picture a plain
// file name and it has at least one text; a text or emoji holds no blank.
void Smileys::readSmiley(QXmlStreamReader &xml) const
{
    // A type that is missing or not a number reads as 0.
    const int type = xml.attributes().value(QLatin1String("type")).toInt();
    const QString image = xml.attributes().value(QLatin1String("image")).toString();
    QStringList texts;
    QStringList emoji;
    while (xml.readNextStartElement()) {
        const bool isText = xml.name() == QLatin1String("text");
        const bool isEmoji = xml.name() == QLatin1String("emoji");
        if (!isText && !isEmoji) {
            xml.skipCurrentElement();
            continue;
        }
        // A child element inside a text or emoji raises a parser error, which ends the whole load;
        // smileys read before it stay.
        const QString value = xml.readElementText().trimmed();
        if (!value.isEmpty() && !value.contains(QLatin1Char(' ')))
            (isText ? texts : emoji).append(value);
    }
    // A smiley cut short by a broken file is not kept.
    if (xml.hasError())
        return;
    const bool known = type != None && QMetaEnum::fromType<SmileyType>().valueToKey(type);
    if (!known || !isPlainImageName(image) || texts.isEmpty()) {
        LOG_WARNING << "Smiley skipped in " << m_File << " before line " << xml.lineNumber()
                    << ": type " << type << ", image \"" << image << "\", " << texts.size()
                    << " texts";
        return;
    }
    const int row = m_Smileys.size();
    m_Smileys.append({SmileyType(type), imageUrl(m_File, image), texts});
    // Texts are escaped here because they are compared with escaped words. A text listed twice
    // leads to the later smiley.
    for (const QString &text : qAsConst(texts))
        m_ByText.insert(text.toHtmlEscaped(), row);
    for (const QString &each : qAsConst(emoji))
        m_ByEmoji.insert(each, row);
}

} // namespace Models
} // namespace Kelvo
