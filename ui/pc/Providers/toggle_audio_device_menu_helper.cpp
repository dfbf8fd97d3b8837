/*
 * Builds a checkable menu row with a sub-menu of two device entries and keeps their check marks in
 * step with the audio helper. A click goes to the audio helper, whose change signal then updates
 * both entries, so the helper's state decides what is checked. The menu is built on first request,
 * while the enabler exists from construction and can be used earlier.
 */
#include "toggle_audio_device_menu_helper.h"

#include "Providers/media_audio_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <QtCore/QEvent>

namespace Providers {

namespace {

// Every window context.
constexpr unsigned AllContexts = static_cast<unsigned>(-1);

} // namespace

ToggleAudioDeviceMenuHelper::ToggleAudioDeviceMenuHelper(bool setAudioDeviceText,
                                                         MediaAudioHelper *audioHelper,
                                                         QObject *parent)
    : QObject(parent)
    , m_SetAudioDeviceText(setAudioDeviceText)
    , m_AudioHelper(audioHelper)
    , m_Enabler(new Utils::AggregationEnabler(this, true))
{
    // Qt does not send LanguageChange to plain QObjects by itself, so event() depends on this
    // subscription.
    Utils::QObjectLanguageChange::Subscribe(this);
}

Utils::Menu::MenuItem *ToggleAudioDeviceMenuHelper::getCreateToggleAudioDeviceMenu()
{
    if (m_MenuItem)
        return m_MenuItem;
    m_MenuItem = new Utils::Menu::MenuItem(this, AllContexts);
    m_MenuItem->setIsCheckable(true);
    m_Enabler->aggregate(m_MenuItem->getAggregator());
    // Has to come before the rows, because addDeviceRow fetches this model through getMenuModel.
    m_MenuItem->getCreateMenuModel(false);
    m_HeadsetItem = addDeviceRow();
    m_SpeakersItem = addDeviceRow();
    // The rows were created with empty texts, and this gives them their first labels.
    setTexts();
    // The marks are set once by hand because the signal connected below reports only later
    // changes. Without an audio helper, Speakers ends up checked.
    const bool headset = m_AudioHelper && m_AudioHelper->isUsingHeadset();
    selectedDeviceChanged(headset);
    if (m_AudioHelper)
        CONNECT(m_AudioHelper.data(), &MediaAudioHelper::usingHeadsetChanged, this,
                &ToggleAudioDeviceMenuHelper::selectedDeviceChanged);
    return m_MenuItem;
}

Utils::Menu::MenuItem *ToggleAudioDeviceMenuHelper::addDeviceRow()
{
    Utils::Menu::MenuModel *model = m_MenuItem->getMenuModel();
    Utils::Menu::MenuItem *row = model->createMenuItem(QString());
    row->setIsCheckable(true);
    CONNECT(row, &Utils::Menu::MenuItem::isCheckedChanged, this,
            &ToggleAudioDeviceMenuHelper::audioDeviceClicked);
    m_Enabler->aggregate(row->getAggregator());
    model->addMenuItem(row);
    return row;
}

void ToggleAudioDeviceMenuHelper::audioDeviceClicked(bool isChecked)
{
    // The slot serves both rows and tells them apart by sender(), so a direct call, which has no
    // sender, does nothing.
    auto *row = qobject_cast<Utils::Menu::MenuItem *>(sender());
    if (!row || !m_AudioHelper)
        return;
    const bool headsetRow = row == m_HeadsetItem;
    if (isChecked) {
        m_AudioHelper->setIsUsingHeadset(headsetRow);
        return;
    }
    // The device in use cannot be switched off, only replaced by the other one.
    if (headsetRow == m_AudioHelper->isUsingHeadset())
        row->setIsChecked(true);
}

void ToggleAudioDeviceMenuHelper::selectedDeviceChanged(bool isUsingHeadset)
{
    if (m_HeadsetItem)
        m_HeadsetItem->setIsChecked(isUsingHeadset);
    if (m_SpeakersItem)
        m_SpeakersItem->setIsChecked(!isUsingHeadset);
}

void ToggleAudioDeviceMenuHelper::setTexts()
{
    // A language change can arrive before the menu is first requested; the texts are then set when
    // it is built.
    if (!m_MenuItem)
        return;
    m_MenuItem->setText(m_SetAudioDeviceText ? tr("Set Audio Device") : tr("Audio Device"));
    if (m_HeadsetItem)
        m_HeadsetItem->setText(tr("Headset"));
    if (m_SpeakersItem)
        m_SpeakersItem->setText(tr("Speakers"));
}

bool ToggleAudioDeviceMenuHelper::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setTexts();
    return QObject::event(event);
}

} // namespace Providers
