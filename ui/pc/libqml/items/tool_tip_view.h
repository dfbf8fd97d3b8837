#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

namespace QML {

// The one small window every tooltip item of the program shows its text in.
// It never takes the focus from the window under it and is never closed:
// the tooltip items hide it.
class ToolTipView : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    ~ToolTipView() override;

    // The view, built and loaded on first use.
    static ToolTipView *instance();
    // The view if it has been built, else null; never builds it.
    static ToolTipView *existing();
    static void destroyInstance();

    QString text() const;
    void setText(const QString &text);

    bool handleClose() override;

signals:
    void textChanged();

private:
    ToolTipView();

    QString m_Text;

    static QPointer<ToolTipView> m_Instance;
};

} // namespace QML
