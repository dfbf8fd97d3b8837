#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

// One location of the anywhere service: a number that rings along with the
// user's own devices, with its options. The settings page may create one
// itself for a location that is being added or replaced.
class KELVO_EXPORT WrellLocation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ getActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber WRITE setPhoneNumber NOTIFY locationChanged)
    Q_PROPERTY(QString description READ getDescription WRITE setDescription NOTIFY locationChanged)
    Q_PROPERTY(bool useDiversionInhibitor READ getUseDiversionInhibitor WRITE
                   setUseDiversionInhibitor NOTIFY locationChanged)
    Q_PROPERTY(bool answerConfirmationRequired READ getAnswerConfirmationRequired WRITE
                   setAnswerConfirmationRequired NOTIFY locationChanged)
    Q_PROPERTY(bool quillonCallControl READ getQuillonCallControl WRITE setQuillonCallControl NOTIFY
                   locationChanged)
public:
    explicit WrellLocation(QObject *parent = nullptr);

    bool getActive() const { return m_Active; }
    void setActive(bool active);
    // Changes the active flag alone: activeChanged, but no locationChanged.
    void setOnlyActive(bool active);

    QString getPhoneNumber() const { return m_PhoneNumber; }
    void setPhoneNumber(const QString &number);
    QString getDescription() const { return m_Description; }
    void setDescription(const QString &description);
    bool getUseDiversionInhibitor() const { return m_UseDiversionInhibitor; }
    void setUseDiversionInhibitor(bool use);
    bool getAnswerConfirmationRequired() const { return m_AnswerConfirmationRequired; }
    void setAnswerConfirmationRequired(bool required);
    bool getQuillonCallControl() const { return m_QuillonCallControl; }
    void setQuillonCallControl(bool enabled);

signals:
    void activeChanged(bool active);
    void locationChanged(Kelvo::Controllers::WrellLocation *location);

private:
    template<typename T>
    void update(T &member, const T &value);

    bool m_Active = false;
    QString m_PhoneNumber;
    QString m_Description;
    bool m_UseDiversionInhibitor = false;
    bool m_AnswerConfirmationRequired = false;
    bool m_QuillonCallControl = false;
};

} // namespace Controllers
} // namespace Kelvo
