#pragma once

#include <QtCore/QObject>

class QQmlEngine;

namespace Utils {

// Owns the one QML engine that every window of the process renders on, so
// modules, registered types, singletons and image providers are shared and
// components compile once.
class SharedQmlEngineHelper : public QObject
{
    Q_OBJECT

public:
    explicit SharedQmlEngineHelper(QObject *parent);
    ~SharedQmlEngineHelper() override;

    static QQmlEngine *getSharedQmlEngine();

private slots:
    void engineDestroyed();

private:
    static QQmlEngine *m_QmlEngine;
    QQmlEngine *m_OwnEngine = nullptr;
};

} // namespace Utils
