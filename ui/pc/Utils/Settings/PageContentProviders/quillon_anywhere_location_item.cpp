/*
 * Holds an editable copy of one location's data for the settings page and reports changes through
 * a signal for each field. A new item has only default values; useDataFromLocation fills it
 * through the same setters that the page uses, so listeners hear of loaded and edited values
 * alike. The item remembers its location but never writes to it.
 */
#include "quillon_anywhere_location_item.h"

#include "Utils/Settings/property_update.h"

#include <kelvo/controllers/wrell_location.h>
#include <quor/checks.h>

namespace Utils {
namespace Settings {

// Only stores the pointer, which may be null; no data is copied until useDataFromLocation is
// called.
QuillonAnywhereLocationItem::QuillonAnywhereLocationItem(
    PageContentProvider *provider, SettingsItemTextId::Value textId,
    Kelvo::Controllers::WrellLocation *location, QObject *parent)
    : SettingsItem(SettingsItemType::QuillonAnywhereLocation, provider, textId, parent)
    , m_Location(location)
{ }

QString QuillonAnywhereLocationItem::getPhoneNumber() const
{
    return m_PhoneNumber;
}

QString QuillonAnywhereLocationItem::getLocationDescription() const
{
    return m_LocationDescription;
}

bool QuillonAnywhereLocationItem::getDontDivertCalls() const
{
    return m_DontDivertCalls;
}

bool QuillonAnywhereLocationItem::getAnswerConfirmation() const
{
    return m_AnswerConfirmation;
}

bool QuillonAnywhereLocationItem::getCallControl() const
{
    return m_CallControl;
}

bool QuillonAnywhereLocationItem::getAllowExpansion() const
{
    return m_AllowExpansion;
}

Kelvo::Controllers::WrellLocation *QuillonAnywhereLocationItem::getLocation() const
{
    // Null for an item made without a location, and also once the location has been destroyed,
    // since QPointer clears itself. Callers must check it.
    return m_Location;
}

void QuillonAnywhereLocationItem::useDataFromLocation(Kelvo::Controllers::WrellLocation *location)
{
    // A null location leaves the fields untouched. The argument is used only as a source:
    // m_Location is not changed by it, and neither is the expansion flag.
    CHECK_RETURN(location);
    setActive(location->getActive());
    setPhoneNumber(location->getPhoneNumber());
    setLocationDescription(location->getDescription());
    setDontDivertCalls(location->getUseDiversionInhibitor());
    setAnswerConfirmation(location->getAnswerConfirmationRequired());
    setCallControl(location->getQuillonCallControl());
}

void QuillonAnywhereLocationItem::setPhoneNumber(const QString &phoneNumber)
{
    // Setting "123" twice emits one signal, but setting an empty number twice emits two.
    if (phoneNumber == m_PhoneNumber && !phoneNumber.isEmpty())
        return;
    m_PhoneNumber = phoneNumber;
    emit phoneNumberChanged(phoneNumber);
}

void QuillonAnywhereLocationItem::setLocationDescription(const QString &description)
{
    updateProperty(this, m_LocationDescription, description,
                   &QuillonAnywhereLocationItem::locationDescriptionChanged);
}

void QuillonAnywhereLocationItem::setDontDivertCalls(bool dontDivertCalls)
{
    updateProperty(this, m_DontDivertCalls, dontDivertCalls,
                   &QuillonAnywhereLocationItem::dontDivertCallsChanged);
}

void QuillonAnywhereLocationItem::setAnswerConfirmation(bool answerConfirmation)
{
    updateProperty(this, m_AnswerConfirmation, answerConfirmation,
                   &QuillonAnywhereLocationItem::answerConfirmationChanged);
}

void QuillonAnywhereLocationItem::setCallControl(bool callControl)
{
    updateProperty(this, m_CallControl, callControl,
                   &QuillonAnywhereLocationItem::callControlChanged);
}

// The property has no WRITE accessor, so the flag is changed by calling this slot and not by
// assigning to the property.
void QuillonAnywhereLocationItem::setAllowExpansion(bool allowExpansion)
{
    updateProperty(this, m_AllowExpansion, allowExpansion,
                   &QuillonAnywhereLocationItem::allowExpansionChanged);
}

} // namespace Settings
} // namespace Utils
