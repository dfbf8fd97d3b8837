/*
 * Keeps the state of one settings control and passes texts and edits between the view and the page
 * handler. Reads of texts go to the handler, while the setters other than setErrorTextId compare
 * with the held state first, so that an unchanged value ends a chain of linked signals. setValue
 * and setOn also report the change for the kinds that have a report value. A language change
 * arrives as an event and makes the item announce its texts again. Children are listed without
 * being reparented and leave the list when they are destroyed.
 */
#include "settings_item.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/destroyed_object.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/property_update.h"
#include "Utils/Settings/settings_enum_text.h"

#include <quor/checks.h>

#include <QtCore/QEvent>

namespace Utils {
namespace Settings {

namespace {

// Returns the bytes by value because the item has to keep them: a Column item gets a name that
// starts with "SettingsItem_" and ends with "Value(Column)".
QByteArray traceName(SettingsItemType::Value type)
{
    return QStringLiteral("SettingsItem_%1").arg(enumText<SettingsItemType>(type)).toUtf8();
}

} // namespace

// The trace scope receives a pointer into m_TraceName, so that member must stay declared, and
// thereby built, before m_TraceScope. The default validator ".*" accepts any text.
SettingsItem::SettingsItem(SettingsItemType::Value type, PageContentProvider *provider,
                           SettingsItemTextId::Value textId, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_TraceName(traceName(type))
    , m_TraceScope(m_TraceName.constData(), __FILE__, __LINE__)
    , m_Provider(provider)
    , m_TextId(textId)
    , m_ValidatorRegExp(QStringLiteral(".*"), Qt::CaseSensitive, QRegExp::RegExp)
{
    // Without the subscription the LanguageChange branch of event() would have nothing to react
    // to.
    QObjectLanguageChange::Subscribe(this);
}

SettingsItem::~SettingsItem() = default;

SettingsItemType::Value SettingsItem::getType() const
{
    return m_Type;
}

SettingsItemTextId::Value SettingsItem::getTextId() const
{
    return m_TextId;
}

SettingsItemTextId::Value SettingsItem::getErrorTextId() const
{
    return m_ErrorTextId;
}

PageContentProvider *SettingsItem::getProvider() const
{
    return m_Provider;
}

bool SettingsItem::isEnabled() const
{
    return m_Enabled;
}

bool SettingsItem::isReadOnly() const
{
    return m_ReadOnly;
}

QString SettingsItem::getDescription() const
{
    return m_Provider ? m_Provider->getDescriptionText(*this, false) : QString();
}

QString SettingsItem::getInactiveText() const
{
    return m_Provider ? m_Provider->getInactiveText(*this) : QString();
}

// NoError is tested first, so the handler is not asked for the text of an error that is not set.
QString SettingsItem::getErrorText() const
{
    if (m_ErrorTextId == SettingsItemTextId::NoError || !m_Provider)
        return QString();
    return m_Provider->getErrorText(*this, false);
}

QString SettingsItem::getValue() const
{
    return m_Provider ? m_Provider->getText(*this, false) : QString();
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

QStringList SettingsItem::getValues() const
{
    return m_Provider ? m_Provider->getValues(*this, false) : QStringList();
}

int SettingsItem::getLevel() const
{
    return m_Level;
}

QRegExp SettingsItem::getValidatorRegExp() const
{
    return m_ValidatorRegExp;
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

// An item that is a child already moves to the end: in a list of three the index 3 is cut to 2
// once the item is taken out.
void SettingsItem::addChildItem(SettingsItem *item)
{
    addChildItemAt(m_ChildItems.size(), item);
}

void SettingsItem::addChildItemAt(int index, SettingsItem *item)
{
    // The index counts positions after the removal. Moving A to 3 in A, B, C leaves two items, so
    // the index becomes 2 and the result is B, C, A; uncut, it would lie past the end.
    if (m_ChildItems.removeOne(item))
        index = qMin(index, m_ChildItems.size());
    m_ChildItems.insert(index, item);
    CONNECT(item, &QObject::destroyed, this, &SettingsItem::childItemDestroyed);
    emit childItemsChanged();
}

void SettingsItem::removeAllChildItems()
{
    // Each deletion takes the child off the list through childItemDestroyed.
    const QList<SettingsItem *> children = m_ChildItems;
    // The loop runs over a copy because each deletion changes m_ChildItems, and it goes from the
    // last child to the first. Listeners get childItemsChanged for each child that leaves, not
    // once at the end.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        delete *it;
    CHECK(m_ChildItems.isEmpty());
}

bool SettingsItem::isActive() const
{
    return m_Active;
}

void SettingsItem::setActive(bool active)
{
    updateProperty(this, m_Active, active, &SettingsItem::activeChanged);
}

void SettingsItem::setEnabled(bool enabled)
{
    updateProperty(this, m_Enabled, enabled, &SettingsItem::enabledChanged);
}

void SettingsItem::setDisabled(bool disabled)
{
    setEnabled(!disabled);
}

void SettingsItem::setReadOnly(bool readOnly)
{
    updateProperty(this, m_ReadOnly, readOnly, &SettingsItem::readOnlyChanged);
}

void SettingsItem::setValue(const QString &value)
{
    // The comparison is with the last value set here, not with the handler's text, which may have
    // changed by another way.
    if (value == m_LastValue)
        return;
    // When the handler already holds the value it is not written again, but the change is still
    // reported. With an empty last value and a handler text of "A", setting "A" skips setText and
    // emits valueChanged.
    if (m_Provider && m_Provider->getText(*this, false) != value)
        m_Provider->setText(*this, value);
    m_LastValue = value;
    reportSettingsChange();
    emit valueChanged(m_LastValue);
}

void SettingsItem::setCurrentIndex(int index)
{
    if (index == m_CurrentIndex)
        return;
    // The handler is told first, so during setIndex the item still returns the old index, and
    // listeners of the signal find the handler already informed.
    if (m_Provider)
        m_Provider->setIndex(*this, index);
    m_CurrentIndex = index;
    emit currentIndexChanged(index);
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
    if (m_On == on)
        return;
    m_On = on;
    // The state is stored before this call because the report value of a switch with column is
    // read from m_On.
    reportSettingsChange();
    emit onChanged(on);
}

void SettingsItem::setLevel(int level)
{
    updateProperty(this, m_Level, level, &SettingsItem::levelChanged);
}

void SettingsItem::setValidatorRegExp(const QRegExp &regExp)
{
    updateProperty(this, m_ValidatorRegExp, regExp, &SettingsItem::validatorRegExpChanged);
}

void SettingsItem::setWaiting(bool waiting)
{
    updateProperty(this, m_Waiting, waiting, &SettingsItem::waitingChanged);
}

void SettingsItem::setWidthRatio(double ratio)
{
    updateProperty(this, m_WidthRatio, ratio, &SettingsItem::widthRatioChanged);
}

void SettingsItem::setUseErrorResetLink(bool use)
{
    updateProperty(this, m_UseErrorResetLink, use, &SettingsItem::useErrorResetLinkChanged);
}

// Emits even for the same id, so setting it again makes views take the handler's current error
// text. NoError sends an empty string.
void SettingsItem::setErrorTextId(SettingsItemTextId::Value textId)
{
    m_ErrorTextId = textId;
    emit errorTextChanged(getErrorText());
}

void SettingsItem::activate()
{
    // This makes a connected signal work once: all connections from that sender to this item are
    // dropped, not just the one to this slot. A direct call has no sender and goes straight to the
    // signal.
    if (QObject *caller = sender())
        disconnect(caller, nullptr, this, nullptr);
    emit activated();
}

bool SettingsItem::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        emitTextsChanged();
    return QObject::event(event);
}

// The object is already in its QObject destructor when this runs, so the pointer serves to find
// the list entry and must not be used as a SettingsItem.
void SettingsItem::childItemDestroyed(QObject *item)
{
    if (Utils::removeDestroyedObject(m_ChildItems, item))
        emit childItemsChanged();
}

QString SettingsItem::settingsReportValue() const
{
    switch (m_Type) {
    case SettingsItemType::DropDown:
        if (!m_Provider)
            return QString();
        // Languages reports a code instead of the shown name, which depends on the handler's text.
        if (m_TextId == SettingsItemTextId::Languages)
            return m_Provider->getLanguageCode(m_Provider->getText(*this, false));
        return m_Provider->getText(*this, false);
    case SettingsItemType::SwitchWithColumn:
        return m_On ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

void SettingsItem::reportSettingsChange()
{
    // An empty value means there is nothing to report, so a plain Switch changes without
    // settingsChanged, while a SwitchWithColumn that goes off sends "false".
    const QString value = settingsReportValue();
    if (value.isEmpty())
        return;
    const char *key = QMetaEnum::fromType<SettingsItemTextId::Value>().valueToKey(m_TextId);
    emit settingsChanged(QString::fromLatin1(key), value);
}

// Views hold on to the texts they were last given, so each text is fetched anew and sent with its
// signal. The handler is held by a QPointer, which reads as null once the handler is destroyed;
// then nothing is sent.
void SettingsItem::emitTextsChanged()
{
    if (!m_Provider)
        return;
    emit descriptionChanged(m_Provider->getDescriptionText(*this, true));
    emit inactiveTextChanged(m_Provider->getInactiveText(*this));
    emit valuesChanged(m_Provider->getValues(*this, true));
    emit valueChanged(m_Provider->getText(*this, true));
    emit errorTextChanged(m_ErrorTextId == SettingsItemTextId::NoError
                              ? QString()
                              : m_Provider->getErrorText(*this, true));
}

// Only the count and access functions are given, so QML can read the list but not append to it or
// clear it.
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
    // An index outside the list gives null.
    return static_cast<SettingsItem *>(list->object)->m_ChildItems.value(index, nullptr);
}

} // namespace Settings
} // namespace Utils
