#include "shared_qml_engine_helper.h"

#include "Utils/Core/checked_connect.h"

#include <quor/checks.h>

#include <QtQml/QQmlEngine>

namespace Utils {

QQmlEngine *SharedQmlEngineHelper::m_QmlEngine = nullptr;

SharedQmlEngineHelper::SharedQmlEngineHelper(QObject *parent)
    : QObject(parent)
{
    CHECK(!m_QmlEngine);
    m_OwnEngine = new QQmlEngine(this);
    m_QmlEngine = m_OwnEngine;
    m_QmlEngine->addImportPath(QStringLiteral("qrc:/modules"));
    CONNECT(m_QmlEngine, &QObject::destroyed, this, &SharedQmlEngineHelper::engineDestroyed);
}

// The engine is deleted as a child after this object's connections are
// gone, so engineDestroyed would not run for it any more.
SharedQmlEngineHelper::~SharedQmlEngineHelper()
{
    if (m_QmlEngine == m_OwnEngine)
        m_QmlEngine = nullptr;
}

QQmlEngine *SharedQmlEngineHelper::getSharedQmlEngine()
{
    return m_QmlEngine;
}

void SharedQmlEngineHelper::engineDestroyed()
{
    if (m_QmlEngine == m_OwnEngine)
        m_QmlEngine = nullptr;
    m_OwnEngine = nullptr;
}

} // namespace Utils
