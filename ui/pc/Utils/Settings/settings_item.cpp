#include "settings_item.h"

#include "Utils/checked_connect.h"

namespace Utils {
namespace Settings {

namespace {

// Stores the value and emits the property's signal only on a change.
template<typename T, typename Signal>
void update(SettingsItem *item, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(item->*signal)(value);
}

} // namespace

SettingsItem::SettingsItem(SettingsItemType::Value type, SettingsItemTextId::Value textId,
                           QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_TextId(textId)
{ }

SettingsItemType::Value SettingsItem::getType() const
{
    return m_Type;
}

SettingsItemTextId::Value SettingsItem::getTextId() const
{
    return m_TextId;
}

bool SettingsItem::isEnabled() const
{
    return m_Enabled;
}

bool SettingsItem::isReadOnly() const
{
    return m_ReadOnly;
}

int SettingsItem::getCurrentIndex() const
{
    return m_CurrentIndex;
}

QString SettingsItem::getEditedText() const
{
    return m_EditedText;
}

bool SettingsItem::isOn() const
{
    return m_On;
}

int SettingsItem::getLevel() const
{
    return m_Level;
}

bool SettingsItem::isWaiting() const
{
    return m_Waiting;
}

double SettingsItem::getWidthRatio() const
{
    return m_WidthRatio;
}

bool SettingsItem::useErrorResetLink() const
{
    return m_UseErrorResetLink;
}

QList<SettingsItem *> SettingsItem::getChildItems() const
{
    return m_ChildItems;
}

void SettingsItem::addChildItem(SettingsItem *item)
{
    m_ChildItems.append(item);
    CONNECT(item, &QObject::destroyed, this, &SettingsItem::childItemDestroyed);
    emit childItemsChanged();
}

void SettingsItem::setEnabled(bool enabled)
{
    update(this, m_Enabled, enabled, &SettingsItem::enabledChanged);
}

void SettingsItem::setDisabled(bool disabled)
{
    setEnabled(!disabled);
}

void SettingsItem::setReadOnly(bool readOnly)
{
    update(this, m_ReadOnly, readOnly, &SettingsItem::readOnlyChanged);
}

void SettingsItem::setCurrentIndex(int index)
{
    update(this, m_CurrentIndex, index, &SettingsItem::currentIndexChanged);
}

void SettingsItem::setEditedText(const QString &text)
{
    if (m_EditedText == text)
        return;
    m_EditedText = text;
    emit editedTextChanged();
}

void SettingsItem::setOn(bool on)
{
    update(this, m_On, on, &SettingsItem::onChanged);
}

void SettingsItem::setLevel(int level)
{
    update(this, m_Level, level, &SettingsItem::levelChanged);
}

void SettingsItem::setWaiting(bool waiting)
{
    update(this, m_Waiting, waiting, &SettingsItem::waitingChanged);
}

void SettingsItem::setWidthRatio(double ratio)
{
    update(this, m_WidthRatio, ratio, &SettingsItem::widthRatioChanged);
}

void SettingsItem::setUseErrorResetLink(bool use)
{
    update(this, m_UseErrorResetLink, use, &SettingsItem::useErrorResetLinkChanged);
}

void SettingsItem::childItemDestroyed(QObject *item)
{
    const int index = m_ChildItems.indexOf(static_cast<SettingsItem *>(item));
    if (index < 0)
        return;
    m_ChildItems.removeAt(index);
    emit childItemsChanged();
}

QQmlListProperty<SettingsItem> SettingsItem::childItemsProperty()
{
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsItem::childItemCount,
                                          &SettingsItem::childItemAt);
}

int SettingsItem::childItemCount(QQmlListProperty<SettingsItem> *list)
{
    return static_cast<SettingsItem *>(list->object)->m_ChildItems.size();
}

SettingsItem *SettingsItem::childItemAt(QQmlListProperty<SettingsItem> *list, int index)
{
    return static_cast<SettingsItem *>(list->object)->m_ChildItems.value(index, nullptr);
}

} // namespace Settings
} // namespace Utils
