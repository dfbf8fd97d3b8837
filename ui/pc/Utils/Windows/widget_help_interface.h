#pragma once

#include "help_interface.h"

#include <QtWidgets/QWidget>

namespace Utils {

// A widget that can name its part of the online help.
class WidgetHelpInterface : public QWidget, public HelpInterface
{
    Q_OBJECT

public:
    explicit WidgetHelpInterface(QWidget *parent = nullptr);
};

} // namespace Utils
