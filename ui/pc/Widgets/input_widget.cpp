/*
 * Builds a window with a label, a line edit and two buttons, and reports the entered text once it
 * holds more than blanks. Form creates the widgets, and the constructor fills the edit and
 * connects it. textEdited keeps the OK button in step with the text, while onAccepted, reached
 * from the button or from Return, trims the text, emits it and closes. Subclasses word the label
 * and title through m_Ui.
 */
#include "input_widget.h"

#include "Utils/Core/checked_connect.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Widgets {

void InputWidget::Form::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("inputWidget"));
    window->resize(230, 94);
    window->setWindowTitle(QString());
    const QSizePolicy compact(QSizePolicy::Minimum, QSizePolicy::Maximum);
    window->setSizePolicy(compact);

    auto *layout = new QVBoxLayout(window);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(15, 8, 15, 4);
    verticalLayout = layout;

    nameLabel = new QLabel(window);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setSizePolicy(compact);
    layout->addWidget(nameLabel);

    nameEdit = new QLineEdit(window);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setSizePolicy(compact);
    nameEdit->setEchoMode(QLineEdit::Normal);
    nameEdit->setInputMethodHints(Qt::ImhNone);
    layout->addWidget(nameEdit);

    buttonBox = new QDialogButtonBox(window);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttonBox);
}

InputWidget::InputWidget(const QString &text, bool alwaysOnTop, QWidget *parent)
    : Window(parent, alwaysOnTop, true)
    , m_Ui(new Form)
{
    m_Ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    m_Ui->nameEdit->setFocus(Qt::OtherFocusReason);
    m_Ui->nameEdit->setText(text);
    // With the whole text selected, the first key typed replaces it.
    m_Ui->nameEdit->selectAll();
    // setText does not emit textEdited, so the slot is called directly to give the OK button its
    // first state.
    textEdited(text);
    setLayout(m_Ui->verticalLayout);
    CONNECT(m_Ui->nameEdit, &QLineEdit::textEdited, this, &InputWidget::textEdited);
    CONNECT(m_Ui->nameEdit, &QLineEdit::returnPressed, this, &InputWidget::onAccepted);
    CONNECT(m_Ui->buttonBox, &QDialogButtonBox::accepted, this, &InputWidget::onAccepted);
    CONNECT(m_Ui->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
}

InputWidget::~InputWidget() = default;

void InputWidget::textEdited(const QString &text)
{
    // The same trimming as in onAccepted: three blanks leave the button disabled, " a " enables
    // it.
    m_Ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
}

void InputWidget::onAccepted()
{
    // Return in the edit arrives here whatever the state of the OK button, so blank text is turned
    // away here too.
    const QString text = m_Ui->nameEdit->text().trimmed();
    if (text.isEmpty())
        return;
    // Emitted before close(), which deletes the window through WA_DeleteOnClose, so directly
    // connected receivers run while the window still exists.
    emit accepted(text);
    close();
}

} // namespace Widgets
