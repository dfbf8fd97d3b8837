#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>

namespace Kelvo {
namespace Models {

class Smileys;

// The rich text a chat message body is shown as: the body escaped, then each
// whole word that is an http/https address made a link, and each other word
// given its smileys (when there are smileys). Line breaks become <br/>.
class ChatRichText
{
public:
    static QString fromPlainText(const QString &plainText, const Smileys *smileys,
                                 const QSize &smileysSize);

private:
    static QString linkified(const QString &escapedWord);
};

} // namespace Models
} // namespace Kelvo
