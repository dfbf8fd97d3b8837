/*
 * Builds the list of settings pages for a run situation and offers it to views as a list model.
 * configure turns the situation into page types, gives each page its handler, lets the page fill
 * itself and keeps it only if it has sections. While pages are built for a signed-in session,
 * their collected items are merged and then sent out in one signal. Activation is separate:
 * activatePage records the page and type, and the next and previous lookups start from that page's
 * row. A page that loses its last section later removes itself from the list through
 * pageSectionsChanged.
 */
#include "settings_model.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Settings/PageContentProviders/advanced_page_handler.h"
#include "Utils/Settings/PageContentProviders/general_page_handler.h"
#include "Utils/Settings/settings_enum_text.h"
#include "Utils/Settings/settings_page.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/configuration/config.h>
#include <quor/checks.h>

using Kelvo::Configuration::ConfigItem;

namespace Utils {
namespace Settings {

namespace {

// A missing configuration counts as the item being off.
bool itemOn(const Kelvo::Configuration::Config *configuration, int n)
{
    return configuration && configuration->value(n).toBool();
}

// The order of the appends is the order of the rows. With AudioCalls alone on, the result is
// General, Media, OutgoingCalls, Services, Advanced; without a configuration it is General,
// Services, Advanced.
QList<SettingsPageType::Value> signedInPageTypes(const Kelvo::Configuration::Config *configuration)
{
    QList<SettingsPageType::Value> types{SettingsPageType::General};
    if (configuration) {
        if (itemOn(configuration, ConfigItem::Chat) || itemOn(configuration, ConfigItem::AudioCalls)
            || itemOn(configuration, ConfigItem::VideoCalls))
            types << SettingsPageType::Media;
        if (itemOn(configuration, ConfigItem::JaskCallSettings))
            types << SettingsPageType::IncomingCalls;
        if (itemOn(configuration, ConfigItem::JaskCallSettings)
            || itemOn(configuration, ConfigItem::AudioCalls)
            || itemOn(configuration, ConfigItem::JaskCalls))
            types << SettingsPageType::OutgoingCalls;
        // Voicemail needs both conditions: the item is on and its mode is not "hide".
        if (itemOn(configuration, ConfigItem::VoiceMailSettings)
            && configuration->value(ConfigItem::VoiceMailSettingsMode).toString()
                != QLatin1String("hide"))
            types << SettingsPageType::Voicemail;
    }
    types << SettingsPageType::Services;
    if (itemOn(configuration, ConfigItem::ApiProviderRequired))
        types << SettingsPageType::Extensions;
    return types << SettingsPageType::Advanced;
}

// The pages of the run situation, in the order they are offered.
QList<SettingsPageType::Value> pageTypes(const SettingsConfig &config)
{
    switch (config.kind) {
    case SettingsConfig::SignedIn:
        return signedInPageTypes(config.configuration);
    case SettingsConfig::CallControllerOnly:
        return {SettingsPageType::Media, SettingsPageType::Advanced};
    // The kind is a plain int, so NoSession and any number outside the enumeration end up here.
    default:
        return {SettingsPageType::General, SettingsPageType::Advanced};
    }
}

// The handler that fills a page of that type; a page without one keeps no
// section. The model passes on the handler's requests.
PageContentProvider *createContentProvider(SettingsPageType::Value type, SettingsModel *model)
{
    switch (type) {
    case SettingsPageType::General:
        return new GeneralPageHandler(nullptr);
    case SettingsPageType::Advanced: {
        auto *handler = new AdvancedPageHandler(nullptr);
        CONNECT(handler, &AdvancedPageHandler::enableBasicLogging, model,
                &SettingsModel::basicLoggingRequested);
        CONNECT(handler, &AdvancedPageHandler::enableAdvancedLogging, model,
                &SettingsModel::advancedLoggingRequested);
        return handler;
    }
    // The type may still be in the list from pageTypes; its page is built without a handler and
    // then dropped by addPage for having no sections.
    default:
        LOG_WARNING << "No handler fills the page " << enumText<SettingsPageType>(type) << " yet";
        return nullptr;
    }
}

} // namespace

SettingsModel::SettingsModel(Kelvo::ApiProvider::Controller *controller, QObject *parent)
    : QAbstractListModel(parent)
    , m_TraceScope("SettingsModel", __FILE__, __LINE__)
    , m_Controller(controller)
{
    // Registration by full name lets these types be carried by queued signals and found by name at
    // run time.
    qRegisterMetaType<SettingsPageType::Value>("Utils::Settings::SettingsPageType::Value");
    qRegisterMetaType<SettingsSectionType::Value>("Utils::Settings::SettingsSectionType::Value");
    qRegisterMetaType<SettingsItemTextId::Value>("Utils::Settings::SettingsItemTextId::Value");
    qRegisterMetaType<QMap<QString, QString>>();
}

SettingsModel::~SettingsModel()
{
    // The list is emptied before the pages are deleted, so code that runs during a deletion finds
    // no page in it that is half destroyed.
    const QList<SettingsPage *> pages = m_Pages;
    m_Pages.clear();
    qDeleteAll(pages);
}

// Views of the model are reset, so that none keeps a row of a deleted page.
void SettingsModel::configure(const SettingsConfig &config, bool showLogin)
{
    beginResetModel();
    const QList<SettingsPage *> pages = m_Pages;
    m_Pages.clear();
    qDeleteAll(pages);
    for (SettingsPageType::Value type : pageTypes(config))
        buildPage(config, type, showLogin);
    endResetModel();
    if (config.kind != SettingsConfig::SignedIn)
        return;
    // The signal goes out after the reset has ended, so receivers see the finished list. The
    // member is cleared before it, so a configure called from a receiver starts with an empty map.
    const QMap<QString, QString> items = m_CollectedItems;
    m_CollectedItems.clear();
    emit itemsCollected(items);
}

void SettingsModel::addPage(const SettingsConfig &config, SettingsPageType::Value type,
                            bool showLogin)
{
    // Building may append a page, replace one or drop one, so the whole model is reset instead of
    // announcing a single row.
    beginResetModel();
    buildPage(config, type, showLogin);
    endResetModel();
}

// Takes over the page: it is either parented to the model or deleted here, so a caller must not
// use the pointer afterwards without looking it up again. It sends no row signals itself;
// configure and the other addPage wrap it in a reset.
void SettingsModel::addPage(SettingsPage *page)
{
    CHECK_RETURN(page);
    int row = -1;
    if (SettingsPage *old = getPage(page->getType())) {
        // The row is kept so that a replacement takes the old place: a new General page in
        // General, Advanced goes back to row 0. The old page goes even when the new one turns out
        // to be empty.
        row = m_Pages.indexOf(old);
        m_Pages.removeAt(row);
        delete old;
    }
    if (page->hasNoSections()) {
        delete page;
        return;
    }
    page->setParent(this);
    // Connecting after the check for sections means that changes made while the page was being
    // filled do not reach pageSectionsChanged.
    CONNECT(page, &SettingsPage::sectionsChanged, this, &SettingsModel::pageSectionsChanged);
    CONNECT(this, &SettingsModel::activePageChanged, page, &SettingsPage::pageChanged);
    m_Pages.insert(row < 0 ? m_Pages.size() : row, page);
}

// There is at most one page of a type, because addPage removes the old one first; null means the
// type has no page.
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

// The type is checked against the enumeration because it comes as a plain number. A valid type
// without a page is still recorded, with a null active page.
void SettingsModel::activatePage(int pageType, int sectionType, int itemTextId)
{
    if (!SettingsPageType::isValid(pageType)) {
        LOG_WARNING << "trying to activate unknown page: " << enumText<SettingsPageType>(pageType);
        return;
    }
    const auto type = static_cast<SettingsPageType::Value>(pageType);
    if (type == SettingsPageType::Invalid) {
        // The active page is left as it is and only the type changes. Activating Advanced again
        // after this finds the same page but a different type, so the signal is sent once more.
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
    // This is outside the branch above, so a section can be activated on a page that is active
    // already.
    if (m_ActivePage && m_ActivePage->getType() == m_ActiveType
        && sectionType != SettingsSectionType::Invalid)
        m_ActivePage->activateSection(static_cast<SettingsSectionType::Value>(sectionType),
                                      static_cast<SettingsItemTextId::Value>(itemTextId));
}

// Needs an active page that is in the list. In General, Advanced the answer is Advanced from row
// 0, and Invalid from row 1, since 2 is past the end.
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
    // The switch to General happens while the page is still listed and alive, so listeners never
    // have to leave a page that is already gone.
    if (page == m_ActivePage)
        activatePage(SettingsPageType::General);
    // The row is looked up after the activation, whose listeners may have changed the list.
    const int row = m_Pages.indexOf(page);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Pages.removeAt(row);
    endRemoveRows();
    // The page is the sender of the signal being handled, so it may be deleted only after control
    // has returned to the event loop.
    page->deleteLater();
}

void SettingsModel::buildPage(const SettingsConfig &config, SettingsPageType::Value type,
                              bool showLogin)
{
    auto *page = new SettingsPage(type, createContentProvider(type, this), this, m_Controller);
    page->configure(config, showLogin);
    if (config.kind == SettingsConfig::SignedIn) {
        // The items are read before addPage, which may delete the page, so a page that is dropped
        // still contributes its items. When two pages give the same key, the later page's value
        // stays.
        const QMap<QString, QString> items = page->getCollectedItems();
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            m_CollectedItems.insert(it.key(), it.value());
    }
    page->clearCollectedItems();
    addPage(page);
}

// Gives -1 when no page is active, as the list holds no null entries.
int SettingsModel::activePageRow() const
{
    return m_Pages.indexOf(m_ActivePage.data());
}

} // namespace Settings
} // namespace Utils
