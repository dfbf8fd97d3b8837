/*
 * Holds the settings of one location and announces real changes. Setters store first and then
 * emit, and a value equal to the present one emits nothing.
 */
#include "kelvo/controllers/wrell_location.h"

namespace Kelvo {
namespace Controllers {

WrellLocation::WrellLocation(QObject *parent)
    : QObject(parent)
{ }

template<typename T>
void WrellLocation::update(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit locationChanged(this);
}

void WrellLocation::setActive(bool active)
{
    if (m_Active == active)
        return;
    // This emits activeChanged, so a change made here gives that signal first and locationChanged
    // second. Calling setOnlyActive directly gives activeChanged alone.
    setOnlyActive(active);
    emit locationChanged(this);
}

void WrellLocation::setOnlyActive(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    emit activeChanged(active);
}

void WrellLocation::setPhoneNumber(const QString &number)
{
    update(m_PhoneNumber, number);
}

void WrellLocation::setDescription(const QString &description)
{
    update(m_Description, description);
}

void WrellLocation::setUseDiversionInhibitor(bool use)
{
    update(m_UseDiversionInhibitor, use);
}

void WrellLocation::setAnswerConfirmationRequired(bool required)
{
    update(m_AnswerConfirmationRequired, required);
}

void WrellLocation::setQuillonCallControl(bool enabled)
{
    update(m_QuillonCallControl, enabled);
}

} // namespace Controllers
} // namespace Kelvo
