#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

class QObject;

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
    // The user opened the screen of that name; the server of client (an object of the
    // client, such as its session) journals it ("screenView").
    void screenviewHit(const QString &name, const QObject *client);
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
