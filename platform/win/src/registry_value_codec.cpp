/*
 * Converts values to and from JSON entries in two steps. toStoredValue first narrows a QVariant to
 * one of the few types that typeOf and dataOf tell apart, and encode writes that result with its
 * name, type name and data. decode goes the other way and accepts an entry only when the JSON kind
 * of its data fits the named type.
 */
#include "registry_value_codec.h"

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Win {
namespace Registry {

namespace {
const QString NameField = QStringLiteral("name");
const QString TypeField = QStringLiteral("type");
const QString DataField = QStringLiteral("data");

const QString StringType = QStringLiteral("REG_SZ");
const QString DwordType = QStringLiteral("REG_DWORD");
const QString QwordType = QStringLiteral("REG_QWORD");
const QString BinaryType = QStringLiteral("REG_BINARY");
const QString MultiStringType = QStringLiteral("REG_MULTI_SZ");
const QString NoneType = QStringLiteral("REG_NONE");

QString typeOf(const QVariant &storedValue)
{
    switch (storedValue.userType()) {
    case QMetaType::Int:
        return DwordType;
    case QMetaType::LongLong:
        return QwordType;
    case QMetaType::QByteArray:
        return BinaryType;
    case QMetaType::QStringList:
        return MultiStringType;
    case QMetaType::UnknownType:
        return NoneType;
    default:
        return StringType;
    }
}

QJsonValue dataOf(const QVariant &storedValue)
{
    switch (storedValue.userType()) {
    case QMetaType::Int:
        return storedValue.toInt();
    case QMetaType::LongLong:
        // Written as decimal text because a JSON number handled as a double is exact only up to
        // 2^53: 9007199254740993 would come back as 9007199254740992.
        return QString::number(storedValue.toLongLong());
    case QMetaType::QByteArray:
        return QString::fromLatin1(storedValue.toByteArray().toBase64());
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(storedValue.toStringList());
    default:
        return storedValue.toString();
    }
}

bool isStringArray(const QJsonValue &data)
{
    if (!data.isArray())
        return false;
    const QJsonArray items = data.toArray();
    // True for an empty array as well, so an empty list survives the round trip.
    return std::all_of(items.begin(), items.end(),
                       [](const QJsonValue &item) { return item.isString(); });
}

// The value may already be overwritten when this returns false, so it counts only on true. A type
// name outside the six above falls through to false.
bool decodeData(const QString &type, const QJsonValue &data, QVariant *value)
{
    if (type == NoneType) {
        *value = QVariant();
        return true;
    }
    if (type == StringType && data.isString()) {
        *value = data.toString();
        return true;
    }
    if (type == DwordType && data.isDouble()) {
        *value = data.toInt();
        return true;
    }
    if (type == QwordType && data.isString()) {
        bool ok = false;
        *value = data.toString().toLongLong(&ok);
        return ok;
    }
    if (type == BinaryType && data.isString()) {
        // Without the abort option stray characters are skipped, and damaged text would decode to
        // other bytes.
        const auto decoded = QByteArray::fromBase64Encoding(
            data.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        *value = decoded.decoded;
        return bool(decoded);
    }
    if (type == MultiStringType && isStringArray(data)) {
        *value = data.toVariant().toStringList();
        return true;
    }
    return false;
}
} // namespace

bool RegistryValueCodec::toStoredValue(const QVariant &value, QVariant *stored)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
    case QMetaType::Int:
    case QMetaType::LongLong:
        *stored = value;
        return true;
    // Brought to 32 bits with the bit pattern kept: the unsigned 4294967295 is stored as -1, and a
    // short of -1 stays -1.
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        *stored = int(value.toUInt());
        return true;
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        *stored = value.toLongLong();
        return true;
    default:
        // A double such as 1.5 lands here and is stored as text, so it reads back as a string and
        // not as a number.
        if (!value.canConvert<QString>())
            return false;
        *stored = value.toString();
        return true;
    }
}

QJsonObject RegistryValueCodec::encode(const QString &name, const QVariant &storedValue)
{
    QJsonObject entry{{NameField, name}, {TypeField, typeOf(storedValue)}};
    // An invalid value gets no data field at all, which decodeData accepts for REG_NONE.
    if (storedValue.isValid())
        entry.insert(DataField, dataOf(storedValue));
    return entry;
}

bool RegistryValueCodec::decode(const QJsonObject &entry, QString *name, QVariant *value,
                                QString *error)
{
    const QString type = entry.value(TypeField).toString();
    // The name must be a string but may be empty; isString tells an empty name from a missing one.
    // Name and type go into one arg call, so a name containing %2 is left as it is.
    if (!entry.value(NameField).isString() || !decodeData(type, entry.value(DataField), value)) {
        *error = QStringLiteral("value \"%1\" has no valid %2 data")
                     .arg(entry.value(NameField).toString(),
                          type.isEmpty() ? QStringLiteral("typed") : type);
        return false;
    }
    *name = entry.value(NameField).toString();
    return true;
}

} // namespace Registry
} // namespace Win
