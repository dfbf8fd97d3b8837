/*
 * Lists the ways to sign in and keeps the chosen one as a login mode and a URL. setProviders()
 * replaces the list and goes back to user-name sign-in; handleLoginModeSelection() takes mode and
 * URL from a row, and openSelectedUrl() then opens that URL outside the application. Mode changes
 * go through select(), which alone sends the signal for them.
 */
#include "kelvo/models/id_p_list_model.h"

#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <algorithm>

namespace Kelvo {
namespace Models {

IdPListModel::IdPListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    LOG_INFO << "Identity providers are not built yet: only user-name sign-in is offered";
}

int IdPListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Providers.size();
}

QVariant IdPListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Provider &provider = m_Providers.at(index.row());
    switch (role) {
    case LoginModeRole:
        return provider.mode;
    case UrlRole:
        return provider.url;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> IdPListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(LoginModeRole, "loginMode");
    names.insert(UrlRole, "url");
    return names;
}

void IdPListModel::setProviders(const QVector<Provider> &providers)
{
    beginResetModel();
    m_Providers = providers;
    endResetModel();
    // The earlier choice may not be in the new list, so it is dropped.
    select(UserNameLogin, QString());
    emit countChanged();
}

bool IdPListModel::getAuthServiceAvailable() const
{
    return std::any_of(m_Providers.cbegin(), m_Providers.cend(),
                       [](const Provider &provider) { return provider.mode != UserNameLogin; });
}

void IdPListModel::handleLoginModeSelection(int row)
{
    CHECK_RETURN(row >= 0 && row < m_Providers.size());
    select(m_Providers.at(row).mode, m_Providers.at(row).url);
}

void IdPListModel::setSelectedUrl(const QString &url)
{
    m_SelectedUrl = url;
}

void IdPListModel::openSelectedUrl()
{
    // Both are tested because setSelectedUrl() can store a URL while the mode is still user-name
    // sign-in.
    if (m_SelectedUrl.isEmpty() || m_Selected == UserNameLogin) {
        LOG_WARNING << "No identity provider selected; nothing to open";
        return;
    }
    emit openingSelectedUrl();
    QDesktopServices::openUrl(QUrl(m_SelectedUrl));
}

void IdPListModel::select(LoginMode mode, const QString &url)
{
    // Stored before the early return: two providers may share a mode and differ only in their URL.
    m_SelectedUrl = url;
    if (m_Selected == mode)
        return;
    m_Selected = mode;
    emit selectedLoginModeChanged();
}

} // namespace Models
} // namespace Kelvo
