#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Services {

// One link of a configured web button group.
class KELVO_EXPORT WebButtonLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(QString description READ getDescription CONSTANT)
    Q_PROPERTY(QString url READ getUrl CONSTANT)
    Q_PROPERTY(Kelvo::Services::WebButtonLink::Target target READ getTarget CONSTANT)
public:
    // Where the link opens: in the user's browser, in the client's main
    // window, or in a new tab of its communication area.
    enum Target { External = 0, Main = 1, Tab = 2 };
    Q_ENUM(Target)

    WebButtonLink(const QString &name, const QString &description, const QString &url,
                  Target target, QObject *parent = nullptr);

    QString getName() const { return m_Name; }
    QString getDescription() const { return m_Description; }
    QString getUrl() const { return m_Url; }
    Target getTarget() const { return m_Target; }

private:
    const QString m_Name;
    const QString m_Description;
    const QString m_Url;
    const Target m_Target;
};

} // namespace Services
} // namespace Kelvo
