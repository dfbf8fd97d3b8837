/*
 * Remembers whether a default mail app is set and signals real changes alone, sparing listeners
 * needless updates.
 */
#include "kelvo/actions/email_enabler.h"

namespace Kelvo {
namespace Actions {

EmailEnabler::EmailEnabler(QObject *parent)
    : QObject(parent)
{ }

void EmailEnabler::setDefaultMailApp(bool set)
{
    if (m_DefaultMailApp == set)
        return;
    m_DefaultMailApp = set;
    emit defaultMailAppChanged(set);
}

} // namespace Actions
} // namespace Kelvo
