#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QPointer>

class QWidget;

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace Utils {
class ClientServices;
}

namespace Models {

// The one-line banners at the top of the main window's contact area: which
// service is unavailable, or that no further communication may start. It
// decides from the session's state when each banner shows and goes, gives
// each its translated title and description, and opens a banner's details.
class ErrorInfoModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Id {
        SIP = 0,
        XMPP = 1,
        XMPPAndSIP = 2,
        JASK = 3,
        JASKCallLogs = 4,
        DNDActive = 5,
        CallForwardActive = 6,
        LDAP = 7,
        Outlook = 8,
        EmergencyCalls = 9,
        ReadOnlyContacts = 10,
        CommsSessionLimit = 11,
        JASKCredentials = 12,
        AutomaticUpdateDownloadError = 13,
        AutomaticUpdateDownloadInProgress = 14,
        OutlookPlugin = 15,
        LyncConnection = 16,
        ApiNotAvailable = 17,
        AutoReconfigureAvailable = 18
    };
    Q_ENUM(Id)
    enum Roles { AllowIgnoreRole = 362 };

    // One banner.
    struct ErrorInfo
    {
        Id id = SIP;
        QString title;
        QString description;
        QPointer<QWidget> messageWindow;
        int action = 0;
        bool allowIgnore = false;
    };

    // session must not be null. combine: a failure of both the call and the
    // chat connection is the single banner XMPPAndSIP. services: its prompts
    // show a banner's details, and it tells whether the local API is missing;
    // without it no details show.
    ErrorInfoModel(Kelvo::Sessions::SessionManagerBase *session, bool combine, QObject *parent,
                   const Utils::ClientServices *services = nullptr);
    ~ErrorInfoModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool event(QEvent *event) override;

    // A sub-session that is not started counts as available.
    static bool isSessionAvailable(const Kelvo::Sessions::SubSession *subSession);
    // "Models::ErrorInfoModel::Id(SIP)".
    static QString enumToString(Id id);

signals:
    // A banner's details lead to a settings page.
    void settingsActivated(int page, int section = 0, int item = 0);
    // The user asked for the password warning's details: the password dialog.
    void credentialUpdateSelected(int days, bool onlyNotify);
    // The user closed the password warning.
    void pwdExpiryNotifyIgnored();
    void showConfigureUpdateDialog();

public slots:
    void showExtendedInfo(int row);
    // Whether a call (and so a new communication) may start now.
    void allowedToStartNewCommsSessionChanged(bool allowed);
    void infoIgnored(int row);
    void updateSessionStatuses();
    void reconnectionStateChanged(bool reconnecting);
    // The directory server refused the credentials, or (networkError) could
    // not be reached; fixed: queries work again.
    void ldapQueryAuthenticationFailed(bool networkError);
    void ldapQueryAuthenticationFixed();
    // The Outlook banner follows whether Outlook can be searched.
    void outlookFeatureChanged();
    void contactsReadOnlyChanged(bool readOnly);
    void jaskCallLogsReceived();
    // Shown only while the network is up.
    void jaskCallLogsRetrievalFailed(int code, const QString &text);
    // The password warning, when it is due.
    void notifyCredentialsExpiry();
    // Settings > Advanced > Credentials > LDAP credentials.
    void openPreferencesLDAP();
    // An automatic update's download: failed (a mandatory one raises
    // nothing), started (the progress banner with its details, and the
    // error banner goes), complete.
    void automaticUpdateDownloadFailed(bool isMandatory);
    void automaticUpdateDownloadTriggered();
    void automaticUpdateDownloadComplete();
    void automaticUpdateDownloadInProgress();
    // A new configuration can be applied: the banner with its details.
    void onAutoReconfigureAvailable();
    // The desktop chat integration: connected removes its banner, else it shows.
    void onLyncConnectComplete(bool connected);
    // The Outlook plug-in's banner while its set-up failed.
    void handleOutlookPluginErrors();

protected:
    virtual void setTitleAndDescription(ErrorInfo &info) const;
    virtual void addData(const ErrorInfo &info);

private:
    void raiseError(Id id, bool allowIgnore = false);
    // Raises the banner and opens the details of its first row.
    void raiseAndShowDetails(Id id);
    QString ldapHint() const;
    void appendError(QList<ErrorInfo> &list, Id id, bool allowIgnore = false) const;
    void removeData(Id id);
    void removeDataAt(int row);
    int rowOf(Id id) const;
    // Takes a due password warning out of the list, so that it comes back at the bottom.
    QList<ErrorInfo> getCurrentErrors();
    bool isJaskAvailable() const;
    bool isChatAvailable() const;
    bool isCallAvailable() const;
    bool isConfigItemOn(int item) const;
    void connectCredentials();
    void removeCredentialsExpiryNotification(bool remove);
    bool isCredentialsExpiryNotificationDue() const;
    void setCredentialsTexts(ErrorInfo &info) const;
    QWidget *detailsWindow(ErrorInfo &info);

    Kelvo::Sessions::SessionManagerBase *m_Session;
    const bool m_Combine;
    QPointer<const Utils::ClientServices> m_Services;
    bool m_Reconnecting = false;
    // The call history's last retrieval failed: its banner outlives updates.
    bool m_CallLogsFailed = false;
    QList<ErrorInfo> m_Errors;
    Kelvo::Utils::SettingsValueBool *m_OpenDetailsAtOnce;
};

} // namespace Models
