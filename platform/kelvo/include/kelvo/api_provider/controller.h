#pragma once

#include "kelvo/api_provider/connector_model.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QMap>
#include <QtCore/QObject>

namespace Kelvo {
namespace ApiProvider {

// The local API through which connectors (add-ins of other programs) drive
// the client. The add-ins that ask to connect come from the simulated server
// and are listed in the model of NewConnectors; none of them can drive the
// client here: the controller keeps the settings it is given and reports
// what it cannot forward.
class KELVO_EXPORT Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(QObject *parent = nullptr);

    // How the client names itself to the local API and to web pages.
    static QString getIdentification();

    void InitializeController();
    bool isInitialized() const { return m_Initialized; }
    QMap<QString, QString> settingCache() const { return m_SettingCache; }
    void clearLogs();
    // The local API servers that connectors reach; this library runs none.
    int serverCount() const { return 0; }
    // The interface language changed; connectors would be told.
    void languageChanged();
    // The list of that type; null for a type the controller does not keep.
    QAbstractItemModel *getModel(ConnectorModelType type) const;

public slots:
    void onCustomPlexaUrlClicked(const QString &url);
    void setSettingCache(const QMap<QString, QString> &settings);
    // One changed entry of the cache.
    void settingChanged(const QString &key, const QString &value);

private:
    ConnectorModel *m_NewConnectors = nullptr;
    bool m_Initialized = false;
    QMap<QString, QString> m_SettingCache;
};

} // namespace ApiProvider
} // namespace Kelvo
