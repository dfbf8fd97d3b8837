/*
 * Adapts the one-line input window to naming a contact group: it caps the length and words the
 * title and label for a new or an existing group, again after each language change.
 */
#include "group_name_input.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace Widgets {

namespace {

const int KMaxGroupNameLength = 256;

} // namespace

GroupNameInput::GroupNameInput(const QString &groupName, bool alwaysOnTop, QWidget *parent)
    : InputWidget(groupName, alwaysOnTop, parent)
    , m_NewGroup(groupName.isNull())
{
    // Cutting the text would drop the selection of the whole name.
    QLineEdit *edit = m_Ui->nameEdit;
    // The base constructor has selected the whole text. With a name of 300 characters start is 0
    // and length 300; after the cut to 256 the selection becomes min(300, 256 - 0) = 256. Empty
    // text has no selection, start is -1 and nothing is restored.
    const int start = edit->selectionStart();
    const int length = edit->selectedText().size();
    edit->setMaxLength(KMaxGroupNameLength);
    if (start >= 0)
        edit->setSelection(start, qMin(length, edit->text().size() - start));
    retranslate();
}

QString GroupNameInput::getHelpContext() const
{
    return QStringLiteral("addGroup");
}

void GroupNameInput::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    InputWidget::changeEvent(event);
}

void GroupNameInput::retranslate()
{
    setTitle(m_NewGroup ? tr("New Group") : tr("Edit Group"));
    m_Ui->nameLabel->setText(m_NewGroup ? tr("Enter a group name") : tr("Edit group name"));
}

} // namespace Widgets
