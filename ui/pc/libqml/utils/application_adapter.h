#pragma once

#include <QtCore/QObject>

namespace QML {

// The QML singleton "AppInfo": facts of the running application.
class ApplicationAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLiveMeetingVariant READ isLiveMeetingVariant CONSTANT)
    Q_PROPERTY(bool isConferenceRoomVariant READ isConferenceRoomVariant CONSTANT)
    Q_PROPERTY(bool isDesktopVariant READ isDesktopVariant CONSTANT)
    Q_PROPERTY(bool isUCaaSVariant READ isUCaaSVariant CONSTANT)
    Q_PROPERTY(bool is2dRendererEnabled READ is2dRendererEnabled CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString patchVersion READ patchVersion CONSTANT)
    Q_PROPERTY(QString accessCode READ accessCode CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ privacyPolicyUrl CONSTANT)
    Q_PROPERTY(QString termsUrl READ termsUrl CONSTANT)
    Q_PROPERTY(bool networkAvailable READ isNetworkAvailable NOTIFY networkAvailableChanged)

public:
    explicit ApplicationAdapter(QObject *parent = nullptr);

    bool isLiveMeetingVariant() const;
    bool isConferenceRoomVariant() const;
    bool isDesktopVariant() const;
    bool isUCaaSVariant() const;
    bool is2dRendererEnabled() const;
    // The full product version, four dot-separated numbers.
    QString version() const;
    // The version without its last number.
    QString patchVersion() const;
    // The stored sign-in access code.
    QString accessCode() const;
    // A branding setting, empty by default; "AMPERSAND" in it stands for "&".
    QString privacyPolicyUrl() const;
    // A branding setting: by default the "/meet/terms" page of the maker's site.
    QString termsUrl() const;
    bool isNetworkAvailable() const;

    Q_INVOKABLE int keyboardModifiers() const;

signals:
    void networkAvailableChanged(bool networkAvailable);
};

} // namespace QML
