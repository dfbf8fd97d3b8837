#pragma once

#include "Widgets/window.h"

#include <kelvo/utils/location_info.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <memory>

namespace Ui {
class LocationPublishDialog;
}

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Dialogs {

// "My Location": the user publishes the automatically determined location or
// a location text and time zone of their own, or no location at all, and
// chooses whether to be asked again when the location changes. Made with the
// presence helper and only ever hidden: closing the window resets and hides it.
class LocationPublish : public Widgets::Window
{
    Q_OBJECT

public:
    LocationPublish(Kelvo::Sessions::SessionManagerBase *sessionManager, QWidget *parent);
    ~LocationPublish() override;

    // Fills the form from the stored choices (user settings 9, 11, 12 and 13)
    // before the window is shown, and starts the clock of the time texts.
    void prepare();
    QString getHelpContext() const override;

signals:
    // The record to publish (empty for "No Location"), whether not to ask
    // again, and whether the user published (true) or cleared (false).
    void locationChanged(Kelvo::Utils::Location::Info info, bool dontAskAgain, bool accepted);

public slots:
    void locationsReceived(Kelvo::Utils::Location::Info automatic,
                           Kelvo::Utils::Location::Info manual);
    void locationTextChanged();
    void timezoneIndexChanged();
    void updateTimeRelatedText();
    void setLocation();
    void clearLocation();
    void updateUi();

protected:
    bool canClose() override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildTimeZones();
    // The automatic record, or the manual one from the form.
    Kelvo::Utils::Location::Info recordToPublish() const;
    Kelvo::Utils::Location::Info manualRecord() const;
    QString selectedOffset() const;
    QString timeText(const Kelvo::Utils::Location::Info &info) const;
    void resetAndHide();

    Kelvo::Utils::Location::Info m_AutoLocation;
    std::unique_ptr<Ui::LocationPublishDialog> m_Ui;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QTimer m_Timer;
};

} // namespace Dialogs
