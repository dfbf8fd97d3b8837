#include "settings_model.h"

#include "Utils/Settings/settings_enum_text.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/checked_connect.h"

#include <kelvo/api_provider/controller.h>
#include <quor/checks.h>

namespace Utils {
namespace Settings {

SettingsModel::SettingsModel(Kelvo::ApiProvider::Controller *controller, QObject *parent)
    : QAbstractListModel(parent)
    , m_TraceScope("SettingsModel", __FILE__, __LINE__)
    , m_Controller(controller)
{
    qRegisterMetaType<SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
    qRegisterMetaType<SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<SettingsItemTextId::Value>("Utils::Settings::SettingsItemTextId::Value");
}

SettingsModel::~SettingsModel()
{
    const QList<SettingsPage *> pages = m_Pages;
    m_Pages.clear();
    qDeleteAll(pages);
}

void SettingsModel::addPage(SettingsPage *page)
{
    CHECK_RETURN(page);
    int row = -1;
    if (SettingsPage *old = getPage(page->getType())) {
        row = m_Pages.indexOf(old);
        m_Pages.removeAt(row);
        delete old;
    }
    if (page->hasNoSections()) {
        delete page;
        return;
    }
    page->setParent(this);
    CONNECT(page, &SettingsPage::sectionsChanged, this, &SettingsModel::pageSectionsChanged);
    CONNECT(this, &SettingsModel::activePageChanged, page, &SettingsPage::pageChanged);
    m_Pages.insert(row < 0 ? m_Pages.size() : row, page);
}

SettingsPage *SettingsModel::getPage(SettingsPageType::Value type) const
{
    for (SettingsPage *page : m_Pages) {
        if (page->getType() == type)
            return page;
    }
    return nullptr;
}

SettingsPage *SettingsModel::getActivePage() const
{
    return m_ActivePage;
}

int SettingsModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_Pages.size();
}

QVariant SettingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Pages.size()) {
        LOG_WARNING << "trying to access invalid item, valid: " << QString::number(index.isValid())
                    << ", index: " << QString::number(index.row());
        return QVariant();
    }
    const SettingsPage *page = m_Pages.at(index.row());
    switch (role) {
    case TitleRole:
        return page->getTitle();
    case IconBaseRole:
        return page->getIconBase();
    case TypeRole:
        return page->getType();
    case ActiveRole:
        return page == m_ActivePage;
    default:
        CHECK(false);
        return QVariant();
    }
}

QHash<int, QByteArray> SettingsModel::roleNames() const
{
    return {{TitleRole, "title"},
            {IconBaseRole, "iconBase"},
            {TypeRole, "type"},
            {ActiveRole, "active"}};
}

void SettingsModel::activatePage(int pageType, int sectionType, int itemTextId)
{
    if (!SettingsPageType::isValid(pageType)) {
        LOG_WARNING << "trying to activate unknown page: " << enumText<SettingsPageType>(pageType);
        return;
    }
    const auto type = static_cast<SettingsPageType::Value>(pageType);
    if (type == SettingsPageType::Invalid) {
        m_ActiveType = type;
        emit activePageChanged(nullptr);
        return;
    }
    SettingsPage *page = getPage(type);
    if (page != m_ActivePage || type != m_ActiveType) {
        m_ActivePage = page;
        m_ActiveType = type;
        emit activePageChanged(page);
    }
    if (m_ActivePage && m_ActivePage->getType() == m_ActiveType
        && sectionType != SettingsSectionType::Invalid)
        m_ActivePage->activateSection(static_cast<SettingsSectionType::Value>(sectionType),
                                      static_cast<SettingsItemTextId::Value>(itemTextId));
}

int SettingsModel::nextPageType() const
{
    const int index = activePageRow();
    CHECK(index != -1);
    const int next = index + 1;
    return next < m_Pages.size() ? m_Pages.at(next)->getType() : SettingsPageType::Invalid;
}

int SettingsModel::prevPageType() const
{
    const int index = activePageRow();
    CHECK(index != -1);
    return index > 0 ? m_Pages.at(index - 1)->getType() : SettingsPageType::Invalid;
}

void SettingsModel::pageSectionsChanged()
{
    auto *page = qobject_cast<SettingsPage *>(sender());
    if (!page || !page->hasNoSections())
        return;
    if (page == m_ActivePage)
        activatePage(SettingsPageType::General);
    const int row = m_Pages.indexOf(page);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Pages.removeAt(row);
    endRemoveRows();
    page->deleteLater();
}

int SettingsModel::activePageRow() const
{
    return m_Pages.indexOf(m_ActivePage.data());
}

} // namespace Settings
} // namespace Utils
