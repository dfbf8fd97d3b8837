#pragma once

#include "Utils/Settings/page_content_provider.h"

namespace Utils {
namespace Settings {

// Fills the Advanced settings page: the logging switches of Troubleshooting
// and the proxy choice.
class AdvancedPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    // Inside the application the logging switches reach its logging.
    explicit AdvancedPageHandler(QObject *parent);

    void populateSection(SettingsSection *section, const SettingsConfig &config,
                         QObject *itemParent) override;
    QString getDescriptionText(const SettingsItem &item, bool quiet) const override;
    QString getErrorText(const SettingsItem &item, bool quiet) const override;
    QString getText(const SettingsItem &item, bool quiet) const override;
    bool setText(const SettingsItem &item, const QString &text) override;
    QStringList getValues(const SettingsItem &item, bool quiet) const override;

signals:
    void enableBasicLogging(bool on);
    void enableAdvancedLogging(bool on);

private:
    void populateTroubleshootSettings(SettingsSection *section, const SettingsConfig &config,
                                      QObject *itemParent);
};

} // namespace Settings
} // namespace Utils
