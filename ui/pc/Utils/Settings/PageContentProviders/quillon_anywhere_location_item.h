#pragma once

#include "Utils/Settings/settings_item.h"

namespace Kelvo {
namespace Controllers {
class WrellLocation;
}
} // namespace Kelvo

namespace Utils {
namespace Settings {

// One location of the anywhere service, or, without a location, the entry for
// a new one. It keeps its own copy of the data; its handler writes changes
// back. The item's active state is the location's enabled state.
class QuillonAnywhereLocationItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(
        QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(QString locationDescription READ getLocationDescription WRITE setLocationDescription
                   NOTIFY locationDescriptionChanged)
    Q_PROPERTY(bool dontDivertCalls READ getDontDivertCalls WRITE setDontDivertCalls NOTIFY
                   dontDivertCallsChanged)
    Q_PROPERTY(bool answerConfirmation READ getAnswerConfirmation WRITE setAnswerConfirmation NOTIFY
                   answerConfirmationChanged)
    Q_PROPERTY(bool callControl READ getCallControl WRITE setCallControl NOTIFY callControlChanged)
    Q_PROPERTY(bool allowExpansion READ getAllowExpansion NOTIFY allowExpansionChanged)

public:
    QuillonAnywhereLocationItem(PageContentProvider *provider, SettingsItemTextId::Value textId,
                                Kelvo::Controllers::WrellLocation *location, QObject *parent);

    QString getPhoneNumber() const;
    QString getLocationDescription() const;
    bool getDontDivertCalls() const;
    bool getAnswerConfirmation() const;
    bool getCallControl() const;
    bool getAllowExpansion() const;
    Kelvo::Controllers::WrellLocation *getLocation() const;

    // Takes every field from the location, each through its setter.
    void useDataFromLocation(Kelvo::Controllers::WrellLocation *location);

signals:
    void phoneNumberChanged(const QString &phoneNumber);
    void locationDescriptionChanged(const QString &description);
    void dontDivertCallsChanged(bool dontDivertCalls);
    void answerConfirmationChanged(bool answerConfirmation);
    void callControlChanged(bool callControl);
    void allowExpansionChanged(bool allowExpansion);

public slots:
    // An empty number is always reported, so that a cleared entry is noticed.
    void setPhoneNumber(const QString &phoneNumber);
    void setLocationDescription(const QString &description);
    void setDontDivertCalls(bool dontDivertCalls);
    void setAnswerConfirmation(bool answerConfirmation);
    void setCallControl(bool callControl);
    void setAllowExpansion(bool allowExpansion);

private:
    QString m_PhoneNumber;
    QString m_LocationDescription;
    bool m_DontDivertCalls = false;
    bool m_AnswerConfirmation = false;
    bool m_CallControl = false;
    bool m_AllowExpansion = true;
    QPointer<Kelvo::Controllers::WrellLocation> m_Location;
};

} // namespace Settings
} // namespace Utils
