#pragma once

#include "input_widget.h"

namespace Widgets {

// The "New Group" and "Edit Group" windows: the name of a contact group, at
// most 256 characters.
class GroupNameInput : public InputWidget
{
    Q_OBJECT

public:
    // A null name asks for a new group; any other (also an empty one) edits one.
    GroupNameInput(const QString &groupName, bool alwaysOnTop, QWidget *parent = nullptr);

    QString getHelpContext() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const bool m_NewGroup;
};

} // namespace Widgets
