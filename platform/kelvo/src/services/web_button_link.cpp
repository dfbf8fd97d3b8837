/*
 * Keeps the texts, address and target of one web button link as the constructor gets them, without
 * checks.
 */
#include "kelvo/services/web_button_link.h"

namespace Kelvo {
namespace Services {

WebButtonLink::WebButtonLink(const QString &name, const QString &description, const QString &url,
                             Target target, QObject *parent)
    : QObject(parent)
    , m_Name(name)
    , m_Description(description)
    , m_Url(url)
    , m_Target(target)
{ }

} // namespace Services
} // namespace Kelvo
