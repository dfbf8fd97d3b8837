#pragma once

#include "brisk/scraping_object_manager.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace BriskClient {

// One capture target offered for sharing: a window, an application or a display.
class ScrapingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(BriskClient::ScrapingObject::Type type READ getType CONSTANT)
    Q_PROPERTY(qint64 targetId READ getTargetId CONSTANT)
    Q_PROPERTY(qint64 scrapingTarget READ getTargetId CONSTANT)
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(bool useStaticName READ useStaticName CONSTANT)
public:
    enum Type { Window = 1, Application = 2, Display = 3 };
    Q_ENUM(Type)

    // targetId: the native window id, the process id, or the screen's index.
    // useStaticName: the name is a number that the selector shows as
    // "Display <name>".
    ScrapingObject(Type type, qint64 targetId, const QString &name, QObject *parent = nullptr,
                   bool useStaticName = false);

    Type getType() const { return m_Type; }
    qint64 getTargetId() const { return m_TargetId; }
    QString getName() const { return m_Name; }
    bool useStaticName() const { return m_UseStaticName; }

    // The target's current image; null when it cannot be captured.
    QImage grabImage() const;
    // The target's image, later; the future fails when it cannot be captured.
    BriskClient::ImageFuturePtr getScrape() const;

private:
    const Type m_Type;
    const qint64 m_TargetId;
    const QString m_Name;
    const bool m_UseStaticName;
};

} // namespace BriskClient
