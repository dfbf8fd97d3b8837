/*
 * Only passes the parent on; the help context stays HelpInterface's default.
 */
#include "widget_help_interface.h"

namespace Utils {

WidgetHelpInterface::WidgetHelpInterface(QWidget *parent)
    : QWidget(parent)
{ }

} // namespace Utils
