#pragma once

#include "window.h"

#include <memory>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Widgets {

// A small window asking for one line of text: a label, a line edit and OK
// and Cancel. OK is usable only while the text holds more than blanks; the
// text, without surrounding blanks, is reported by accepted and the window
// closes (and deletes itself).
class InputWidget : public Window
{
    Q_OBJECT

public:
    InputWidget(const QString &text, bool alwaysOnTop, QWidget *parent = nullptr);
    ~InputWidget() override;

signals:
    void accepted(const QString &text);

public slots:
    void textEdited(const QString &text);
    void onAccepted();

protected:
    // The form "inputWidget", set up on the window.
    struct Form
    {
        QLayout *verticalLayout = nullptr;
        QLabel *nameLabel = nullptr;
        QLineEdit *nameEdit = nullptr;
        QDialogButtonBox *buttonBox = nullptr;

        void setupUi(QWidget *window);
    };

    const std::unique_ptr<Form> m_Ui;
};

} // namespace Widgets
