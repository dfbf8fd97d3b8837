#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Utils {
class AggregationEnabler;
namespace Menu {
class MenuItem;
}
} // namespace Utils

namespace Providers {

class MediaAudioHelper;

// A menu row with two checkable entries, "Headset" and "Speakers", whose
// check marks follow the audio helper's device. Checking an entry switches
// the device; unchecking the entry in use keeps it checked, so that exactly
// one entry is always checked. Votes on the helper's enabler enable or hide
// the whole menu.
class ToggleAudioDeviceMenuHelper : public QObject
{
    Q_OBJECT

public:
    // setAudioDeviceText: the row reads "Set Audio Device" instead of "Audio Device".
    ToggleAudioDeviceMenuHelper(bool setAudioDeviceText, MediaAudioHelper *audioHelper,
                                QObject *parent);

    // The menu row, made on the first call; owned by this helper.
    Utils::Menu::MenuItem *getCreateToggleAudioDeviceMenu();
    Utils::AggregationEnabler *getEnabler() const { return m_Enabler; }

public slots:
    void audioDeviceClicked(bool isChecked);
    void selectedDeviceChanged(bool isUsingHeadset);
    void setTexts();

protected:
    bool event(QEvent *event) override;

private:
    Utils::Menu::MenuItem *addDeviceRow();

    const bool m_SetAudioDeviceText;
    QPointer<MediaAudioHelper> m_AudioHelper;
    Utils::AggregationEnabler *m_Enabler;
    QPointer<Utils::Menu::MenuItem> m_MenuItem;
    QPointer<Utils::Menu::MenuItem> m_HeadsetItem;
    QPointer<Utils::Menu::MenuItem> m_SpeakersItem;
};

} // namespace Providers
