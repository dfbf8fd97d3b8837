#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// The usage statistics of the client. The simulated platform sends nothing:
// it keeps what the client reports and logs it.
class KELVO_EXPORT GoogleAnalyticsHelper
{
public:
    static GoogleAnalyticsHelper *getInstance();

    void setApplicationLanguage(const QString &language);
    QString applicationLanguage() const { return m_ApplicationLanguage; }
    // The user opened the screen of that name; the server's journal keeps it ("screenView").
    void screenviewHit(const QString &name);
    // The last screen reported other than the two communication views ("Tab
    // Communication", "Communication Window"); empty before any.
    QString getLastSelectedScreen() const { return m_LastSelectedScreen; }

private:
    GoogleAnalyticsHelper() = default;

    QString m_ApplicationLanguage;
    QString m_LastSelectedScreen;
};

} // namespace Utils
} // namespace Kelvo
