/*
 * Holds a tab's identity, title and show state, and announces changes after storing them, so a
 * slot that reads back sees the new value.
 */
#include "tab_data.h"

#include "Utils/Core/checked_connect.h"
#include "libqml/window/window.h"

namespace Utils {

TabData::TabData(QObject *parent)
    : QObject(parent)
    , m_Uuid(QUuid::createUuid())
{ }

QString TabData::getId() const
{
    return m_Uuid.toString();
}

QString TabData::getTitle() const
{
    return m_TitleOverride.isEmpty() ? m_Title : m_TitleOverride;
}

void TabData::setTitle(const QString &title)
{
    changeTitle(m_Title, title);
}

void TabData::setTitleOverride(const QString &title)
{
    changeTitle(m_TitleOverride, title);
}

// Only a change of the title shown is announced.
void TabData::changeTitle(QString &stored, const QString &title)
{
    // stored is m_Title or m_TitleOverride. With the override "Standup" set, a new title "Chat" is
    // stored but not announced, since "Standup" still shows; clearing the override then announces
    // "Chat".
    if (stored == title)
        return;
    const QString shown = getTitle();
    stored = title;
    if (getTitle() != shown)
        emit titleChanged(getTitle());
}

void TabData::setIsActiveTab(bool active)
{
    if (m_IsActiveTab == active)
        return;
    m_IsActiveTab = active;
    emit isActiveTabChanged(active);
}

void TabData::setUiShowMode(CommsUIDefs::UiShowMode mode)
{
    if (m_UiShowMode == mode)
        return;
    m_UiShowMode = mode;
    emit uiShowModeChanged();
    // Also emitted with true when the UI moves between tab and window, as both modes differ from
    // NoUiShown.
    emit uiShowChanged(mode != CommsUIDefs::NoUiShown);
}

QML::Window *TabData::getWindow() const
{
    return m_Window;
}

void TabData::connectWindowSpecificSignals(QML::Window *window, bool connectClose)
{
    m_Window = window;
    if (connectClose)
        CONNECT(this, &TabData::closeWindow, window, &QWindow::close);
}

void TabData::disconnectWindowSpecificSignals()
{
    // If the window is already destroyed the pointer is null, so every closeWindow connection is
    // dropped instead.
    if (m_Window)
        disconnect(this, &TabData::closeWindow, m_Window.data(), &QWindow::close);
    else
        disconnect(this, &TabData::closeWindow, nullptr, nullptr);
}

bool TabData::closeUi()
{
    emit closeTab();
    return true;
}

} // namespace Utils
