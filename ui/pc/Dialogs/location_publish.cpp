/*
 * Lets the user publish an automatic location, a manual text with a time zone, or nothing, and
 * emits the choice as one record. prepare fills the form from the user settings and starts a timer
 * that refreshes the shown times. Changes to the controls end in updateUi, which sets the publish
 * button and the preview, and the preview and the published record both come from recordToPublish.
 * Publishing, clearing and closing all end in resetAndHide, so prepare has to run before each
 * showing.
 */
#include "location_publish.h"

#include "Dialogs/location_publish_help_context.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Presence/location_text.h"
#include "ui_location_publish.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

#include <QtGui/QStandardItemModel>

namespace Dialogs {

namespace {

namespace LocationText = Utils::LocationText;
using Kelvo::Setting::SettingKey;
using Kelvo::Utils::Location::Info;

constexpr int s_TimeTextIntervalMs = 60000;
// Holds because rebuildTimeZones adds "No Time" as the first entry.
constexpr int s_NoTimeIndex = 0;

} // namespace

LocationPublish::LocationPublish(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                 QWidget *parent)
    : Widgets::Window(parent, false, true)
    , m_Ui(std::make_unique<Ui::LocationPublishDialog>())
    , m_SessionManager(sessionManager)
{
    // Hidden, never closed: the dialog lives as long as its presence helper.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_Ui->setupUi(this);
    setCanMaximize(false);
    if (layout())
        resize(layout()->sizeHint());
    else
        LOG_WARNING << "Layout is NULL";
    setResizable(false);
    // The setting stores "don't ask" and the box shows "always ask", so the value is inverted here
    // and again when locationChanged is emitted.
    m_Ui->alwaysAskCheckbox->setChecked(
        !LocationText::userSetting(m_SessionManager, SettingKey::LocationDontAsk).toBool());
    m_Ui->setLocationButton->setFocus();
    m_Timer.setInterval(s_TimeTextIntervalMs);
    CONNECT(m_Ui->setLocationButton, &QPushButton::clicked, this, &LocationPublish::setLocation);
    CONNECT(m_Ui->clearLocationButton, &QPushButton::clicked, this,
            &LocationPublish::clearLocation);
    CONNECT(m_Ui->regionEdit, &QLineEdit::textChanged, this, &LocationPublish::locationTextChanged);
    CONNECT(m_Ui->timeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LocationPublish::timezoneIndexChanged);
    CONNECT(m_Ui->autoLocation, &QRadioButton::toggled, this, &LocationPublish::updateUi);
    CONNECT(m_Ui->manualLocation, &QRadioButton::toggled, this, &LocationPublish::updateUi);
    CONNECT(&m_Timer, &QTimer::timeout, this, &LocationPublish::updateTimeRelatedText);
}

LocationPublish::~LocationPublish() = default;

QString LocationPublish::getHelpContext() const
{
    return s_LocationPublishHelpContext;
}

void LocationPublish::prepare()
{
    m_Ui->alwaysAskCheckbox->setChecked(
        !LocationText::userSetting(m_SessionManager, SettingKey::LocationDontAsk).toBool());
    // Without a manual location in use the form is left as resetAndHide leaves it: automatic, with
    // an empty text.
    if (LocationText::userSetting(m_SessionManager, SettingKey::LocationManualInUse).toBool()) {
        m_Ui->manualLocation->setChecked(true);
        m_Ui->regionEdit->setText(
            LocationText::userSetting(m_SessionManager, SettingKey::LocationManualText).toString());
    }
    rebuildTimeZones();
    // Needed because rebuildTimeZones blocks the combo box's signals, so a new selection does not
    // reach updateUi by itself.
    updateUi();
    m_Timer.start();
}

// "No Time", a separator, the disabled heading "Suggested times", the
// computer's offset, the automatic one and the one last used.
void LocationPublish::rebuildTimeZones()
{
    QComboBox *combo = m_Ui->timeComboBox;
    // Without the blocker, choosing the last used entry below would run timezoneIndexChanged and
    // switch an automatic choice to manual.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(tr("No Time"));
    combo->insertSeparator(combo->count());
    combo->addItem(tr("Suggested times"));
    // Only the item model can disable a single entry, which keeps the heading from being chosen.
    // The separator counts as an entry too, so the heading is at index 2.
    if (auto *model = qobject_cast<QStandardItemModel *>(combo->model())) {
        QStandardItem *heading = model->item(combo->count() - 1);
        heading->setEnabled(false);
        QFont italic = heading->font();
        italic.setItalic(true);
        heading->setFont(italic);
    }
    // selectedOffset later reads the offset back out of the entry's whole text, suffix included,
    // so the text must stay readable for offsetOfEntry.
    combo->addItem(LocationText::entryOfOffset(LocationText::computerOffset())
                   + tr(" (Computer time)"));
    if (!m_AutoLocation.timeZone.isEmpty())
        combo->addItem(LocationText::entryOfOffset(m_AutoLocation.timeZone)
                       + tr(" (Automatic time)"));
    const QString lastUsed
        = LocationText::userSetting(m_SessionManager, SettingKey::LocationManualTimeZone)
              .toString();
    if (!lastUsed.isEmpty())
        combo->addItem(LocationText::entryOfOffset(lastUsed) + tr(" (Last used)"));
    // The last used entry is added last, so count - 1 finds it whether or not there is an
    // automatic one: index 5 with it, index 4 without.
    if (LocationText::userSetting(m_SessionManager, SettingKey::LocationManualInUse).toBool())
        combo->setCurrentIndex(lastUsed.isEmpty() ? s_NoTimeIndex : combo->count() - 1);
}

void LocationPublish::locationsReceived(Info automatic, Info manual)
{
    // Stored before the controls change, because their signals already redraw the preview from it.
    // The automatic entry of the time list follows only at the next rebuildTimeZones.
    m_AutoLocation = automatic;
    if (!manual.manualText.isEmpty()) {
        m_Ui->manualLocation->setChecked(true);
        m_Ui->regionEdit->setText(manual.manualText);
    } else {
        m_Ui->autoLocation->setChecked(true);
    }
    updateUi();
}

void LocationPublish::locationTextChanged()
{
    // Typing a text chooses the manual location for the user. Blanks alone do not, and neither
    // does the clearing in resetAndHide.
    if (!m_Ui->manualLocation->isChecked() && !m_Ui->regionEdit->text().simplified().isEmpty())
        m_Ui->manualLocation->setChecked(true);
    updateUi();
}

void LocationPublish::timezoneIndexChanged()
{
    // Picking a time also chooses the manual location; "No Time" leaves the choice as it is.
    if (!m_Ui->manualLocation->isChecked() && m_Ui->timeComboBox->currentIndex() > s_NoTimeIndex)
        m_Ui->manualLocation->setChecked(true);
    updateUi();
}

void LocationPublish::updateUi()
{
    // A manual location needs a text or a time. An empty text with an offset chosen can be
    // published, while an empty text with "No Time" cannot.
    const bool nothingManual = m_Ui->manualLocation->isChecked()
        && m_Ui->regionEdit->text().simplified().isEmpty()
        && m_Ui->timeComboBox->currentIndex() == s_NoTimeIndex;
    m_Ui->setLocationButton->setEnabled(!nothingManual);
    updateTimeRelatedText();
}

QString LocationPublish::selectedOffset() const
{
    const QComboBox *combo = m_Ui->timeComboBox;
    if (combo->currentIndex() == s_NoTimeIndex)
        return QString();
    return LocationText::offsetOfEntry(combo->currentText());
}

Info LocationPublish::manualRecord() const
{
    return LocationText::manualLocation(m_Ui->regionEdit->text().simplified(), selectedOffset());
}

Info LocationPublish::recordToPublish() const
{
    return m_Ui->autoLocation->isChecked() ? m_AutoLocation : manualRecord();
}

QString LocationPublish::timeText(const Info &info) const
{
    return LocationText::timeAtOffset(info.timeZone);
}

void LocationPublish::updateTimeRelatedText()
{
    const Info record = recordToPublish();
    const QString display = LocationText::displayText(record);
    const QString time = timeText(record);
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%2" typed as part of the location would be replaced by the time.
    m_Ui->locationToPublish->setText(tr("Location to be published: %1  %2").arg(display, time));
    // With neither location nor time the label would end in nothing, so screen readers get a full
    // sentence instead.
    m_Ui->locationToPublish->setAccessibleName(display.isEmpty() && time.isEmpty()
                                                   ? tr("Location to be published is not set")
                                                   : m_Ui->locationToPublish->text());
    m_Ui->autoLocation->setText(
        tr("Use automatic location: %1  %2")
            .arg(LocationText::displayText(m_AutoLocation), timeText(m_AutoLocation)));
}

void LocationPublish::setLocation()
{
    // Taken before resetAndHide clears the controls it is built from.
    const Info record = recordToPublish();
    const bool manual = m_Ui->manualLocation->isChecked();
    // Publishing the automatic location leaves the stored manual text and offset alone, so the
    // offset can still be offered as "Last used".
    if (manual) {
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualText,
                                     m_Ui->regionEdit->text().simplified());
        LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualTimeZone,
                                     selectedOffset());
    }
    // The signature is of the automatic location even when a manual one is published.
    LocationText::setUserSetting(m_SessionManager, SettingKey::LocationLastAddress,
                                 LocationText::addressSignature(m_AutoLocation));
    LocationText::setUserSetting(m_SessionManager, SettingKey::LocationManualInUse, manual);
    emit locationChanged(record, !m_Ui->alwaysAskCheckbox->isChecked(), true);
    resetAndHide();
}

void LocationPublish::clearLocation()
{
    // An empty record stands for no location. The stored manual choices are not touched, so the
    // next prepare can fill them in again.
    emit locationChanged(Info(), !m_Ui->alwaysAskCheckbox->isChecked(), false);
    resetAndHide();
}

void LocationPublish::resetAndHide()
{
    // The automatic choice stays in place through the next two steps, since an empty text and
    // index 0 do not switch to manual.
    m_Ui->autoLocation->setChecked(true);
    m_Ui->regionEdit->clear();
    m_Ui->timeComboBox->setCurrentIndex(s_NoTimeIndex);
    hide();
    // The texts need no refresh while hidden; prepare starts the timer again.
    m_Timer.stop();
}

bool LocationPublish::canClose()
{
    // The window is hidden here and the close itself refused, so the dialog can be shown again. No
    // locationChanged is emitted, so closing publishes and clears nothing.
    resetAndHide();
    return false;
}

void LocationPublish::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The entries contain translated words and are built anew; updateUi then sets the button
        // for the new selection.
        rebuildTimeZones();
        updateUi();
        m_Ui->retranslateUi(this);
        m_Ui->regionEdit->setAccessibleDescription(m_Ui->regionEdit->placeholderText());
        // Repeated because retranslateUi may overwrite the preview and the automatic choice's
        // text, which updateUi had just set.
        updateTimeRelatedText();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
