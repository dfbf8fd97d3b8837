#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Actions {

class ActiveCommsSourceComposite;
class ContactSourceComposite;

// Selected contacts and one selected active communication together (type
// 13): the communication's call can go to the contact (Transfer, one sub
// action per number of a single contact) or the contacts can join it
// (Conference). Nothing is offered for several communications or without
// a call that allows it. Neither composite is owned.
class KELVO_EXPORT MixedSourceComposite : public Source
{
    Q_OBJECT
public:
    MixedSourceComposite(const Configuration::Config *configuration,
                         ContactSourceComposite *contacts, ActiveCommsSourceComposite *activeComms,
                         QObject *parent = nullptr);

    QList<ActionData> getActions() const override;
    int getSourceType() const override;

    // The one selected contact; null for none or several.
    Contacts::IContact *singleContact() const;
    // The one selected communication; null for none or several.
    Controllers::CommunicationSession *singleSession() const;

private:
    QList<Contacts::IContact *> contacts() const;
    bool configured(int item) const;

    QPointer<const Configuration::Config> m_Configuration;
    QPointer<ContactSourceComposite> m_Contacts;
    QPointer<ActiveCommsSourceComposite> m_ActiveComms;
};

} // namespace Actions
} // namespace Kelvo
