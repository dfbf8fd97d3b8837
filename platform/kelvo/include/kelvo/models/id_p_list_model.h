#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Models {

// The identity providers the account's sign-in page offers, and the one the
// user picked. Without providers only the user-name login remains.
class KELVO_EXPORT IdPListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(Kelvo::Models::IdPListModel::LoginMode selectedLoginMode READ selectedLoginMode
                   NOTIFY selectedLoginModeChanged)
public:
    enum LoginMode {
        CorporateId = 0,
        CustomIdP1 = 1,
        CustomIdP2 = 2,
        CustomIdP3 = 3,
        CustomIdP4 = 4,
        Okta = 5,
        Google = 6,
        Microsoft = 7,
        Other = 8,
        // User name and password; every other mode signs in through the provider's page.
        UserNameLogin = 9
    };
    Q_ENUM(LoginMode)
    enum Role { LoginModeRole = Qt::UserRole + 1, UrlRole };
    Q_ENUM(Role)

    struct Provider
    {
        LoginMode mode = UserNameLogin;
        QString url;
    };

    explicit IdPListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return m_Providers.size(); }

    void setProviders(const QVector<Provider> &providers);
    LoginMode selectedLoginMode() const { return m_Selected; }
    QString getSelectedUrl() const { return m_SelectedUrl; }
    // Whether any single-sign-on provider is offered.
    bool getAuthServiceAvailable() const;

    Q_INVOKABLE void handleLoginModeSelection(int row);
    Q_INVOKABLE void setSelectedUrl(const QString &url);
    // Opens the selected provider's page in the browser; nothing without one.
    Q_INVOKABLE void openSelectedUrl();

signals:
    void countChanged();
    void selectedLoginModeChanged();
    void openingSelectedUrl();

private:
    void select(LoginMode mode, const QString &url);

    QVector<Provider> m_Providers;
    LoginMode m_Selected = UserNameLogin;
    QString m_SelectedUrl;
};

} // namespace Models
} // namespace Kelvo
