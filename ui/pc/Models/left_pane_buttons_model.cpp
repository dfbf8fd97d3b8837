/*
 * Builds the button list once, in the constructor, from the session's configuration and then
 * serves it to views as a flat list model. One button becomes the active view: the one stored for
 * the user, else the configured default, else the first. Afterwards only the active type and index
 * change, through setLastActiveView, and the destructor stores the name that belongs to them.
 * Views use type plus index to identify a button, while settings, configuration and usage reports
 * use its configuration name.
 */
#include "left_pane_buttons_model.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Core/checked_connect.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <algorithm>

using Kelvo::Configuration::ConfigItem;

namespace Models {

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

constexpr int s_WebButtonCount = 4;

// Configuration items of the buttons.

void reportScreenView(const QString &confName, const QObject *session)
{
    Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(confName, session);
}

} // namespace

LeftPaneButtonsModel::LeftPaneButtonsModel(Kelvo::Sessions::SessionManagerBase *session,
                                           QObject *parent)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Config(session ? session->getConfig() : nullptr)
{
    // The buttons come first, because choosing the initial view searches them. Without a
    // configuration the list stays empty and the active view stays Contacts with index 0.
    buildButtons();
    if (m_Config && !m_Buttons.isEmpty())
        chooseInitialView();
    CONNECT(QML::Style::instance(), &QML::Style::colorsChanged, this,
            &LeftPaneButtonsModel::updateIconColors);
}

LeftPaneButtonsModel::~LeftPaneButtonsModel()
{
    // When no button matches the active type and index, the stored name is empty.
    // chooseInitialView takes that as no stored view and turns to the configured default.
    Settings(SettingKey::UserType, userData())
        .setValue(SettingKey::LastLeftPaneView, confNameOf(m_LastActiveView, m_LastActiveIndex));
}

int LeftPaneButtonsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Buttons.size();
}

QVariant LeftPaneButtonsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Buttons.size())
        return QVariant();
    const LeftPaneButton &button = *m_Buttons.at(index.row());
    switch (role) {
    // The display role carries the path of the icon, not a caption; the text comes with the
    // tooltip role.
    case Qt::DisplayRole: {
        const QString path = iconPath(button.type, button.index);
        // A type without an icon gives an empty string, since the prefix alone would look like a
        // path.
        if (path.isEmpty())
            return QString();
        auto *provider = Providers::BrandedImageProvider::instance();
        return (provider ? provider->pathPrefix() : QString()) + path;
    }
    case Qt::ToolTipRole:
        return getToolTip(button.type);
    case ButtonTypeRole:
        return int(button.type);
    case PositionRole:
        return button.position;
    case ButtonIndexRole:
        return button.index;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> LeftPaneButtonsModel::roleNames() const
{
    // Starting from the base names keeps the standard roles, such as display and toolTip, readable
    // from QML.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ButtonTypeRole, "buttonType");
    names.insert(ButtonIndexRole, "buttonIndex");
    return names;
}

int LeftPaneButtonsModel::getLastActiveView() const
{
    return m_LastActiveView;
}

int LeftPaneButtonsModel::getLastActiveIndex() const
{
    return m_LastActiveIndex;
}

void LeftPaneButtonsModel::setLastActiveView(int type, int index)
{
    // Only memory changes here; the user's settings are written in the destructor.
    m_LastActiveView = type;
    m_LastActiveIndex = index;
    reportScreenView(confNameOf(type, index), m_Session);
}

QString LeftPaneButtonsModel::getToolTip(int type)
{
    switch (type) {
    case ContactsButton:
        return tr("Contacts");
    case CallHistoryButton:
        return tr("Call History");
    case ChatHistoryButton:
        return tr("Chat History");
    case DialpadButton:
        return tr("Dialpad");
    case DirectoryButton:
        return tr("Directory");
    case SettingsButton:
        return tr("Options");
    default:
        return QString();
    }
}

QString LeftPaneButtonsModel::getConfDefaultButtonAsString() const
{
    return m_Config ? m_Config->value(ConfigItem::DefaultLeftPaneView).toString() : QString();
}

int LeftPaneButtonsModel::confNameToButtonType(const QString &confName) const
{
    const LeftPaneButton *button = findButton(confName);
    // An unknown name gives Contacts here and 0 in confNameToButtonIndex, so the two answers
    // together still name one button.
    return button ? button->type : ContactsButton;
}

int LeftPaneButtonsModel::confNameToButtonIndex(const QString &confName) const
{
    const LeftPaneButton *button = findButton(confName);
    return button ? button->index : 0;
}

QString LeftPaneButtonsModel::iconPath(LeftPaneButtonType type, int index)
{
    switch (type) {
    case ContactsButton:
        return QStringLiteral("windows/MainWindow/lp_contacts");
    case CallHistoryButton:
        return QStringLiteral("windows/MainWindow/lp_history_call");
    case ChatHistoryButton:
        return QStringLiteral("windows/MainWindow/lp_history_chat");
    case DialpadButton:
        return QStringLiteral("windows/MainWindow/lp_dialpad");
    case DirectoryButton:
        return QStringLiteral("windows/MainWindow/lp_directory");
    case WebButton:
        // The first web button has no number in its icon name and the others count from 2: index 0
        // gives lp_extapp, index 1 lp_extapp2 and index 3 lp_extapp4.
        return QStringLiteral("windows/MainWindow/lp_extapp")
            + (index >= 1 && index <= 3 ? QString::number(index + 1) : QString());
    case PlexaButton:
        return QStringLiteral("windows/MainWindow/lp_plexa");
    default:
        return QString();
    }
}

void LeftPaneButtonsModel::updateIconColors()
{
    emit layoutChanged();
}

void LeftPaneButtonsModel::buildButtons()
{
    // addButton reads m_Config without a check, so this return protects the calls below.
    if (!m_Config)
        return;
    int defaultPosition = 1;
    addButton(ContactsButton, QStringLiteral("contacts"), 0, ConfigItem::ContactsPosition,
              defaultPosition);
    if (isConfigOn(ConfigItem::Chat))
        addButton(ChatHistoryButton, QStringLiteral("chat-history"), 0,
                  ConfigItem::ChatHistoryPosition, defaultPosition);
    addButton(CallHistoryButton, QStringLiteral("history"), 0, ConfigItem::CallHistoryPosition,
              defaultPosition);
    addButton(DialpadButton, QStringLiteral("dialpad"), 0, ConfigItem::DialpadPosition,
              defaultPosition);
    if (isConfigOn(ConfigItem::EnterpriseDirectory))
        addButton(DirectoryButton, QStringLiteral("directory"), 0, ConfigItem::DirectoryPosition,
                  defaultPosition);
    using Kelvo::Configuration::Config;
    for (int i = 0; i < s_WebButtonCount; ++i) {
        if (isConfigOn(Config::getWebButtonEnabledKey(i)))
            addButton(WebButton, Config::getWebButtonConfName(i), i,
                      Config::getLeftPaneWebButtonKey(i), defaultPosition);
    }
    if (isConfigOn(ConfigItem::Plexa))
        addButton(PlexaButton, QStringLiteral("plexa-button"), 0, ConfigItem::PlexaPosition,
                  defaultPosition);
    // Two buttons can share a position. With chat off and call history configured at 2, the
    // dialpad also gets 2 by default; the stable sort then keeps the order of adding, call history
    // before dialpad.
    std::stable_sort(m_Buttons.begin(), m_Buttons.end(),
                     [](const std::shared_ptr<LeftPaneButton> &left,
                        const std::shared_ptr<LeftPaneButton> &right) {
                         return left->position < right->position;
                     });
}

void LeftPaneButtonsModel::addButton(LeftPaneButtonType type, const QString &confName, int index,
                                     int positionItem, int &defaultPosition)
{
    const int configured = m_Config->value(positionItem).toInt();
    // A configured 0 or a missing value means the next default, and only then does the counter
    // advance. With chat on and just call history configured, at 5, contacts get 1, chat 2 and the
    // dialpad 3, so call history moves behind the dialpad.
    const int position = configured != 0 ? configured : defaultPosition++;
    m_Buttons.append(
        std::make_shared<LeftPaneButton>(LeftPaneButton{type, position, confName, index}));
}

void LeftPaneButtonsModel::chooseInitialView()
{
    QString name = Settings(SettingKey::UserType, userData())
                       .value(SettingKey::LastLeftPaneView, QString())
                       .toString();
    if (name.isEmpty())
        name = getConfDefaultButtonAsString();
    const LeftPaneButton *button = findButton(name);
    // The name may belong to a button that is not offered now, such as a chat view stored before
    // chat was turned off. The constructor calls this only with a filled list, so first() is
    // valid.
    if (!button)
        button = m_Buttons.first().get();
    m_LastActiveView = button->type;
    m_LastActiveIndex = button->index;
    LOG_INFO << "Left pane opens with " << button->confName;
    reportScreenView(button->confName, m_Session);
}

const LeftPaneButtonsModel::LeftPaneButton *
LeftPaneButtonsModel::findButton(const QString &confName) const
{
    for (const auto &button : m_Buttons) {
        // The pointer still belongs to m_Buttons. It stays valid as long as the model, because the
        // list does not change after the constructor.
        if (button->confName == confName)
            return button.get();
    }
    return nullptr;
}

QString LeftPaneButtonsModel::confNameOf(int type, int index) const
{
    for (const auto &button : m_Buttons) {
        // The type alone is not enough: up to four web buttons share one type and differ only by
        // index.
        if (button->type == type && button->index == index)
            return button->confName;
    }
    return QString();
}

bool LeftPaneButtonsModel::isConfigOn(int item) const
{
    return m_Config && m_Config->value(item).toBool();
}

QString LeftPaneButtonsModel::userData() const
{
    return Kelvo::Utils::SettingsValueBool::userDataOf(m_Session);
}

} // namespace Models
