/*
 * Holds the configuration as numbered items with variant values. The items come from a ready map
 * or from XML, and both constructors end in checkItems, which logs oddities but changes nothing.
 * renew merges later items in, getXml writes the items in the form that readXml understands, and
 * print sends them to the log with credentials masked. The static functions at the end turn the
 * index of a web button into the item number of one of its settings.
 */
#include "kelvo/configuration/config.h"

#include "kelvo/configuration/config_item.h"

#include <quor/apache_logger.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace Kelvo {
namespace Configuration {

namespace {

// The type names written here are the ones typedValue reads, so the two must change together. A
// type without a case of its own, such as a list, is written as "string".
QString typeName(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("int");
    case QMetaType::Double:
        return QStringLiteral("double");
    default:
        return QStringLiteral("string");
    }
}

// Flags are true for the exact text "true" alone, and a text that is no number gives 0. Whole
// numbers come back as LongLong, even if they were Int when getXml wrote them.
QVariant typedValue(const QString &type, const QString &text)
{
    if (type == QLatin1String("bool"))
        return text == QLatin1String("true");
    if (type == QLatin1String("int"))
        return text.toLongLong();
    if (type == QLatin1String("double"))
        return text.toDouble();
    return text;
}

// The mask has a fixed length, so the log does not give away how long the hidden text is.
const QString s_Mask = QStringLiteral("********");

// Items that hold credentials as a whole: the texts of the login-token request.
bool isSecretItem(int item)
{
    return item == ConfigItem::TokenService || item == ConfigItem::TokenScope;
}

// The password of an address's user part and the values of query items that
// name a secret.
QString withMaskedAddressSecrets(QString text)
{
    static const QRegularExpression userPassword(QStringLiteral("(://[^/@\\s:]*:)[^/@\\s]*@"));
    // "?lang=en&access_token=abc&x=1" becomes "?lang=en&access_token=********&x=1". The value ends
    // at the next &, # or white space, so the items after it stay readable.
    static const QRegularExpression secretQuery(
        QStringLiteral("([?&;](?:[a-z_]*password|passwd|pwd|pass|[a-z_]*token|secret|key|apikey|"
                       "api_key|auth|authorization|sig|signature)=)[^&#\\s]*"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(userPassword, QStringLiteral("\\1") + s_Mask + QLatin1Char('@'));
    return text.replace(secretQuery, QStringLiteral("\\1") + s_Mask);
}

// A long run of key or token characters with letters and digits is taken for a key or token.
bool looksLikeKey(const QString &text)
{
    // The two lookaheads ask for at least one digit and one letter, the rest for 24 or more
    // characters of the set. A colon is not in the set, so a full web address does not match here
    // and goes on to the address masking.
    static const QRegularExpression key(
        QStringLiteral("^(?=.*[0-9])(?=.*[A-Za-z])[A-Za-z0-9+/=_.-]{24,}$"));
    return key.match(text).hasMatch();
}

// The value as the log may show it.
QString printable(int item, const QVariant &value)
{
    const QString text = value.toString();
    // Flags and numbers are shown as they are. An empty text stays empty instead of being masked,
    // so the log tells an unset credential from a set one.
    if (value.userType() != QMetaType::QString || text.isEmpty())
        return text;
    if (isSecretItem(item) || looksLikeKey(text))
        return s_Mask;
    return withMaskedAddressSecrets(text);
}

} // namespace

Config::Config(const QMap<int, QVariant> &items, const QString &name, QObject *parent)
    : QObject(parent)
    , m_Name(name)
    , m_Items(items)
{
    // Lists arrive as QVariantList and are converted in place before the check. Unconverted, an
    // item of type TextList would count as a list of pairs in checkItems and be logged as a
    // mismatch.
    for (auto it = m_Items.begin(); it != m_Items.end(); ++it) {
        QVariant &value = it.value();
        if (value.userType() != QMetaType::QVariantList)
            continue;
        if (ConfigItem::type(it.key()) == ConfigItem::TextList)
            value = value.toStringList();
        else
            value = QVariant::fromValue(textPairsOf(value.toList()));
    }
    checkItems(m_Items);
}

// An item the table does not list, or a value of another type than the
// table's, is logged by its number and name; the value is kept as sent.
void Config::checkItems(const QMap<int, QVariant> &items)
{
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const QString problem = ConfigItem::problemWith(it.key(), it.value());
        if (!problem.isEmpty())
            LOG_WARNING << "Configuration item " << it.key() << " (" << ConfigItem::name(it.key())
                        << "): " << problem;
    }
}

// Lists of two texts each; anything else in the list is left out.
QList<StringsPair> Config::textPairsOf(const QVariantList &list)
{
    QList<StringsPair> pairs;
    for (const QVariant &item : list) {
        const QVariantList pair = item.toList();
        if (pair.size() == 2)
            pairs.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return pairs;
}

// The member names are the item numbers as text: "12": true gives item 12 with a flag. Arrays
// become QVariantList, which the map constructor converts further.
QMap<int, QVariant> Config::itemsFromJson(const QJsonObject &items)
{
    QMap<int, QVariant> result;
    for (auto it = items.begin(); it != items.end(); ++it)
        result.insert(it.key().toInt(), it.value().toVariant());
    return result;
}

// Merges instead of replacing: a number already present gets the new value, and items that are not
// in the new map keep theirs.
void Config::renew(const QMap<int, QVariant> &items)
{
    checkItems(items);
    for (auto it = items.begin(); it != items.end(); ++it)
        m_Items.insert(it.key(), it.value());
}

Config::Config(const QString &xml, const QString &name, bool printToLog, bool withIds,
               QObject *parent)
    : QObject(parent)
    , m_Name(name)
{
    if (!readXml(xml)) {
        LOG_ERROR << "Configuration XML is not readable; the configuration is empty";
        // Items read before the error are dropped too, so a damaged document does not leave half a
        // configuration behind.
        m_Items.clear();
    }
    checkItems(m_Items);
    if (printToLog)
        print(withIds);
}

// An item that is not set gives an invalid QVariant, whose conversions yield false, 0 or an empty
// text.
QVariant Config::value(int item) const
{
    return m_Items.value(item);
}

QString Config::getXml() const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("configuration"));
    writer.writeAttribute(QStringLiteral("name"), m_Name);
    // QMap iterates by ascending key, so the items are written in order of their numbers.
    for (auto it = m_Items.cbegin(); it != m_Items.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("item"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(it.key()));
        writer.writeAttribute(QStringLiteral("type"), typeName(it.value()));
        writer.writeCharacters(it.value().toString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return xml;
}

bool Config::readXml(const QString &xml)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("configuration")) {
            // A name given to the constructor wins over the one in the document.
            if (m_Name.isEmpty())
                m_Name = reader.attributes().value(QStringLiteral("name")).toString();
            // Going on without skipping the element makes the next readNextStartElement step into
            // it and find the items. The loop ends at the closing tag.
            continue;
        }
        if (reader.name() != QLatin1String("item")) {
            // Skips the unknown element with all its children, so an item nested in it is not
            // taken for one of the configuration's own.
            reader.skipCurrentElement();
            continue;
        }
        bool isNumber = false;
        const int id = reader.attributes().value(QStringLiteral("id")).toInt(&isNumber);
        const QString type = reader.attributes().value(QStringLiteral("type")).toString();
        // Moves the reader to the end tag, where the attributes are gone; id and type must be read
        // before. An item without a numeric id is read as well, so that the loop goes on behind
        // it.
        const QString text = reader.readElementText();
        if (isNumber)
            m_Items.insert(id, typedValue(type, text));
    }
    // The loop also ends when the XML is broken, and only the error state tells that from a
    // regular end.
    return !reader.hasError();
}

void Config::print(bool withIds) const
{
    LOG_INFO << "Configuration " << m_Name << ": " << m_Items.size() << " items";
    for (auto it = m_Items.cbegin(); it != m_Items.cend(); ++it) {
        const QString value = printable(it.key(), it.value());
        if (withIds)
            LOG_INFO << "  item " << it.key() << " = " << value;
        else
            LOG_INFO << "  " << value;
    }
}

namespace {

constexpr int s_WebButtonCount = 4;

// Relies on the four buttons having consecutive numbers for each setting. With first 100, index 2
// gives 102, while index 4 or -1 gives -1, which stands for no such button.
int webButtonKey(int first, int index)
{
    return index >= 0 && index < s_WebButtonCount ? first + index : -1;
}

} // namespace

// Indexes count from 0 and item names from 1: index 0 gives WebButton1Enabled itself. The
// functions below work the same way for the other settings.
int Config::getWebButtonEnabledKey(int index)
{
    return webButtonKey(ConfigItem::WebButton1Enabled, index);
}

int Config::getLeftPaneWebButtonKey(int index)
{
    return webButtonKey(ConfigItem::WebButton1Position, index);
}

int Config::getWebButtonUrlKey(int index)
{
    return webButtonKey(ConfigItem::WebButton1Url, index);
}

int Config::getWebButtonTargetKey(int index)
{
    return webButtonKey(ConfigItem::WebButton1Target, index);
}

int Config::getWebButtonTooltipKey(int index)
{
    return webButtonKey(ConfigItem::WebButton1Tooltip, index);
}

int Config::getWebButtonLinksKey(int index)
{
    return webButtonKey(ConfigItem::WebButton1Links, index);
}

QString Config::getWebButtonConfName(int index)
{
    // The key serves as a range check here: starting at 1, valid indexes give 1 to 4. Index 0
    // gives "webbutton1", index 4 an empty text.
    return webButtonKey(1, index) < 0 ? QString() : QStringLiteral("webbutton%1").arg(index + 1);
}

} // namespace Configuration
} // namespace Kelvo
