/*
 * Turns one JSON object into typed values for the code that builds a world. A value read goes
 * through expect() or a like check: an absent member gives the caller's default, a wrong one is
 * handed to fail(). Readers for nested objects carry their own path but share one error string, so
 * a failure deep in the tree stops its parents and siblings too. Methods return plain values even
 * after a failure, so callers must look at ok() before they use what they have read.
 */
#include "world_reader.h"

#include "kelvo/configuration/config_item.h"

#include <climits>
#include <cmath>
#include <utility>

namespace Kelvo {
namespace Sim {

namespace {

// The article belongs to the name, so that messages read "expected an array, found null".
QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

} // namespace

WorldReader::WorldReader(QJsonObject object)
    : WorldReader(std::move(object), QString(), std::make_shared<QString>())
{ }

// The error is shared by pointer, not copied: what a nested reader records makes ok() false in the
// reader it came from.
WorldReader::WorldReader(QJsonObject object, const QString &path,
                         const std::shared_ptr<QString> &error)
    : m_Object(std::move(object))
    , m_Path(path)
    , m_Error(error)
{ }

// With the path "accounts[1]", the key "name" gives "accounts[1].name", while "[0]" is joined
// without a dot and gives "accounts[1][0]".
QString WorldReader::fieldPath(const QString &key) const
{
    if (m_Path.isEmpty())
        return key;
    return key.startsWith(QLatin1Char('[')) ? m_Path + key : m_Path + QLatin1Char('.') + key;
}

// An empty key reports the object itself by its path. Later problems are dropped, so callers may
// report without asking ok() first.
void WorldReader::fail(const QString &key, const QString &problem)
{
    if (ok())
        *m_Error = (key.isEmpty() ? m_Path : fieldPath(key)) + QStringLiteral(": ") + problem;
}

// Answers false both for an absent member and for a wrong type, but only the wrong type is an
// error. A member that is present as null counts as a wrong type, not as absent.
bool WorldReader::expect(const QString &key, QJsonValue::Type type, QJsonValue *value)
{
    if (!ok() || !m_Object.contains(key))
        return false;
    *value = m_Object.value(key);
    if (value->type() == type)
        return true;
    fail(key, QStringLiteral("expected %1, found %2").arg(typeName(type), typeName(value->type())));
    return false;
}

QString WorldReader::checkedText(const QString &key, const QString &text)
{
    // JSON admits a NUL in a string (raw or escaped); no name, number or text of a world holds one.
    if (!text.contains(QChar(0)))
        return text;
    fail(key, QStringLiteral("contains a NUL character"));
    return QString();
}

// The fallback stands for an absent or mistyped member; a text refused for its NUL gives an empty
// string instead.
QString WorldReader::string(const QString &key, const QString &fallback)
{
    QJsonValue value;
    return expect(key, QJsonValue::String, &value) ? checkedText(key, value.toString()) : fallback;
}

QString WorldReader::requiredString(const QString &key)
{
    if (ok() && !m_Object.contains(key))
        fail(key, QStringLiteral("missing"));
    // A wrong type is reported by string(), which then answers an empty text; the ok() test below
    // keeps that from being taken for an empty value.
    const QString text = string(key);
    if (ok() && text.isEmpty())
        fail(key, QStringLiteral("must not be empty"));
    return text;
}

bool WorldReader::boolean(const QString &key, bool fallback)
{
    QJsonValue value;
    return expect(key, QJsonValue::Bool, &value) ? value.toBool() : fallback;
}

qint64 WorldReader::integer(const QString &key, qint64 fallback, qint64 minimum, qint64 maximum)
{
    QJsonValue value;
    if (!expect(key, QJsonValue::Double, &value))
        return fallback;
    // JSON numbers are read as doubles, so wholeness is tested by value: 3.0 passes as 3, 3.5 is
    // refused.
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number) {
        fail(key, QStringLiteral("expected a whole number, found %1").arg(number));
        return fallback;
    }
    // The range is compared before the cast, because converting a double that does not fit into
    // qint64 is undefined. Bounds within 2^53 either way convert to double exactly.
    if (number < double(minimum) || number > double(maximum)) {
        // Fifteen digits keep large numbers readable: 86400001 is shown as such, where the default
        // six digits would give 8.64e+07.
        fail(key,
             QStringLiteral("%1 is out of range (%2 to %3)")
                 .arg(number, 0, 'g', 15)
                 .arg(minimum)
                 .arg(maximum));
        return fallback;
    }
    return qint64(number);
}

// An absent member gives an invalid QVariant without an error; null, arrays and objects are
// refused.
QVariant WorldReader::scalar(const QString &key)
{
    if (!ok() || !m_Object.contains(key))
        return QVariant();
    const QJsonValue value = m_Object.value(key);
    if (value.isString())
        return checkedText(key, value.toString());
    if (value.isBool() || value.isDouble())
        return value.toVariant();
    fail(key,
         QStringLiteral("expected a boolean, number or string, found %1")
             .arg(typeName(value.type())));
    return QVariant();
}

// Reads the array without expect(), so a member of another type counts as an empty list;
// configuration() calls this only once it has seen an array.
QVariant WorldReader::textPairs(const QString &key)
{
    const QJsonArray array = m_Object.value(key).toArray();
    QVariantList pairs;
    for (int i = 0; i < array.size() && ok(); ++i) {
        const QJsonArray pair = array.at(i).toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
            fail(key + QStringLiteral("[%1]").arg(i), QStringLiteral("expected two texts"));
            return QVariant();
        }
        const QString item = key + QStringLiteral("[%1]").arg(i);
        // The inner list is wrapped in a QVariant because appending a bare QVariantList would join
        // its elements to the outer list: one pair would become two loose texts.
        pairs.append(QVariant(QVariantList{checkedText(item, pair.at(0).toString()),
                                           checkedText(item, pair.at(1).toString())}));
    }
    return pairs;
}

QStringList WorldReader::strings(const QString &key)
{
    QJsonValue value;
    if (!expect(key, QJsonValue::Array, &value))
        return QStringList();
    QStringList list;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        // One item of another type voids the whole list, and the error names its index, as in
        // "names[2]".
        if (!array.at(i).isString()) {
            fail(key + QStringLiteral("[%1]").arg(i),
                 QStringLiteral("expected a string, found %1").arg(typeName(array.at(i).type())));
            return QStringList();
        }
        list.append(checkedText(key + QStringLiteral("[%1]").arg(i), array.at(i).toString()));
    }
    return list;
}

// An absent object is no error here, but the empty reader still knows its path, so a required
// field in it is reported as missing at the right place.
WorldReader WorldReader::object(const QString &key)
{
    QJsonValue value;
    const QJsonObject object
        = expect(key, QJsonValue::Object, &value) ? value.toObject() : QJsonObject();
    return WorldReader(object, fieldPath(key), m_Error);
}

QVector<WorldReader> WorldReader::objects(const QString &key)
{
    QJsonValue value;
    if (!expect(key, QJsonValue::Array, &value))
        return {};
    QVector<WorldReader> readers;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size() && ok(); ++i) {
        const QString itemPath = fieldPath(key) + QStringLiteral("[%1]").arg(i);
        // Written to the error directly because itemPath is already complete; fail() would put
        // this reader's path before it once more. The loop condition has made sure that no earlier
        // error is overwritten.
        if (!array.at(i).isObject()) {
            *m_Error = itemPath
                + QStringLiteral(": expected an object, found %1")
                      .arg(typeName(array.at(i).type()));
            return {};
        }
        readers.append(WorldReader(array.at(i).toObject(), itemPath, m_Error));
    }
    return readers;
}

QVector<QPair<QString, WorldReader>> WorldReader::members(const QString &key)
{
    WorldReader parent = object(key);
    QVector<QPair<QString, WorldReader>> readers;
    for (auto it = parent.m_Object.constBegin(); it != parent.m_Object.constEnd() && ok(); ++it) {
        if (it.key() == QLatin1String("comment"))
            continue;
        // The member's name is checked as a text of its own; the result is dropped, since a NUL
        // matters here only through the error that ends the loop.
        parent.checkedText(it.key(), it.key());
        readers.append({it.key(), parent.object(it.key())});
    }
    return readers;
}

QVector<QPair<int, QString>> WorldReader::numberedKeys(int minimum, int maximum,
                                                       const QString &expected)
{
    QVector<QPair<int, QString>> result;
    for (auto it = m_Object.constBegin(); it != m_Object.constEnd() && ok(); ++it) {
        if (it.key() == QLatin1String("comment"))
            continue;
        bool isNumber = false;
        // The number is returned together with the name as written, because "7" and "07" both
        // parse to 7 and the value can be found only under its own spelling. A number too large
        // for int fails to parse and is refused like any other name.
        const int number = it.key().toInt(&isNumber);
        if (!isNumber || number < minimum || number > maximum)
            fail(it.key(), expected);
        else
            result.append({number, it.key()});
    }
    return result;
}

QMap<int, QVariant> WorldReader::configuration(const QString &key)
{
    WorldReader items = object(key);
    QMap<int, QVariant> result;
    for (const auto &item : items.numberedKeys(
             1, INT_MAX, QStringLiteral("a configuration item is named by its number"))) {
        // The JSON value decides between scalar and list, and for a list the item's type decides
        // between plain texts and pairs. Whether that shape suits the item is left to
        // problemWith().
        const bool list = items.m_Object.value(item.second).isArray();
        const bool texts
            = Configuration::ConfigItem::type(item.first) == Configuration::ConfigItem::TextList;
        const QVariant value = !list ? items.scalar(item.second)
            : texts                  ? QVariant(items.strings(item.second))
                                     : items.textPairs(item.second);
        // Asked even when reading the value has just failed; fail() keeps the earlier error, so
        // the more exact message stays.
        const QString problem = Configuration::ConfigItem::problemWith(item.first, value);
        if (!problem.isEmpty())
            items.fail(item.second, problem);
        // A refused value is inserted as well, so the map counts only while ok() holds.
        result.insert(item.first, value);
    }
    return result;
}

// Catches misspelled optional fields, which the reading methods would take for absent and replace
// by their defaults.
void WorldReader::allowOnly(const QStringList &known)
{
    for (auto it = m_Object.constBegin(); it != m_Object.constEnd() && ok(); ++it) {
        if (it.key() != QLatin1String("comment") && !known.contains(it.key()))
            fail(it.key(), QStringLiteral("unknown field"));
    }
}

} // namespace Sim
} // namespace Kelvo
