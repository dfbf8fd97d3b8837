/*
 * Answers questions about configuration items from a constant table: whether a number is known,
 * its name, its type, and whether a value fits that type. findItem does the lookup for all of
 * them, and typeOf maps the type of a variant to the table's types so that problemWith can compare
 * the two.
 */
#include "kelvo/configuration/config_item.h"

#include "kelvo/configuration/config.h"

#include <algorithm>
#include <iterator>

namespace Kelvo {
namespace Configuration {

namespace {

struct ItemInfo
{
    int number;
    const char *name;
    ConfigItem::Type type;
};

// Expands each entry of the item list to one table row. #name turns the identifier itself into the
// text that name() returns, so renaming an entry also changes the log.
#define KELVO_CONFIG_ITEM_ROW(name, number, type) ItemInfo{number, #name, ConfigItem::type},
const ItemInfo s_Items[] = {KELVO_CONFIG_ITEMS(KELVO_CONFIG_ITEM_ROW)};
#undef KELVO_CONFIG_ITEM_ROW

const ItemInfo *findItem(int number)
{
    const auto it = std::find_if(std::begin(s_Items), std::end(s_Items),
                                 [number](const ItemInfo &info) { return info.number == number; });
    return it == std::end(s_Items) ? nullptr : it;
}

QString typeText(ConfigItem::Type type)
{
    switch (type) {
    case ConfigItem::Flag:
        return QStringLiteral("a flag");
    case ConfigItem::Number:
        return QStringLiteral("a number");
    case ConfigItem::Text:
        return QStringLiteral("a text");
    case ConfigItem::TextPairs:
        return QStringLiteral("a list of pairs of texts");
    case ConfigItem::TextList:
        return QStringLiteral("a list of texts");
    }
    return QString();
}

// The type a value has, as the table's types go; -1 for none of them.
int typeOf(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return ConfigItem::Flag;
    // Whole and floating numbers count alike, so a number read from JSON as a double fits an item
    // of type Number.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return ConfigItem::Number;
    case QMetaType::QString:
        return ConfigItem::Text;
    case QMetaType::QVariantList:
        return ConfigItem::TextPairs;
    case QMetaType::QStringList:
        return ConfigItem::TextList;
    default:
        // The id of this type is not a constant expression, so it cannot be a case label and is
        // compared here.
        return value.userType() == qMetaTypeId<QList<StringsPair>>() ? ConfigItem::TextPairs : -1;
    }
}

} // namespace

bool ConfigItem::isKnown(int number)
{
    return findItem(number) != nullptr;
}

// An unknown number still gets a name for the log: 7 gives "Item7".
QString ConfigItem::name(int number)
{
    const ItemInfo *info = findItem(number);
    return info ? QString::fromLatin1(info->name) : QStringLiteral("Item%1").arg(number);
}

// Unknown numbers count as Text, so callers that need to tell them apart must ask isKnown.
ConfigItem::Type ConfigItem::type(int number)
{
    const ItemInfo *info = findItem(number);
    return info ? info->type : Text;
}

// An empty result means that the value fits. The text "true" for a flag gives "expected a flag,
// found a text".
QString ConfigItem::problemWith(int number, const QVariant &value)
{
    const ItemInfo *info = findItem(number);
    if (!info)
        return QStringLiteral("not a known configuration item");
    const int found = typeOf(value);
    if (found == info->type)
        return QString();
    return QStringLiteral("expected %1, found %2")
        .arg(typeText(info->type),
             found < 0 ? QString::fromLatin1(value.typeName()) : typeText(Type(found)));
}

} // namespace Configuration
} // namespace Kelvo
