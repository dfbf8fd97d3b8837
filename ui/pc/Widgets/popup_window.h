#pragma once

#include "window.h"

class QHBoxLayout;
class QVBoxLayout;

// A widget window with a fixed frame layout around one replaceable content area.
class PopupWindow : public Widgets::Window
{
    Q_OBJECT

public:
    PopupWindow(bool alwaysOnTop, bool registerWithWindowManager, QWidget *parent = nullptr);
    PopupWindow(const QString &title, QWidget *content, bool alwaysOnTop,
                bool registerWithWindowManager, QWidget *parent = nullptr);
    ~PopupWindow() override;

    // Replaces the whole content area; a spacing of 1 or more adds a fixed
    // gap of that height below the content.
    void setContent(QWidget *content, int spacing);

private:
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *popupControlLayout = nullptr;
        QVBoxLayout *popupContentsLayout = nullptr;

        void setupUi(QWidget *window);
    };

    Form m_Form;
};
