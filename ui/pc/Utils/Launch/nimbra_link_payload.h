#pragma once

#include <QtCore/QString>

namespace Utils {

// The items of a product link: its payload is Base64 of a UTF-8 text in
// which each item is written name="value".
class NimbraLinkPayload
{
public:
    // Base64 of the payload's Latin-1 bytes (characters outside the
    // alphabet skipped) read as UTF-8 up to the first zero byte.
    static QString decode(const QString &payload);
    // Whether the payload is Base64 (blanks aside) of a text that holds at
    // least one item.
    static bool isValid(const QString &payload);
    // The value behind the first name="; empty when the name or the closing
    // quote is missing.
    static QString item(const QString &text, const QString &name);
    // The conference-chat field of a vCard: Base64 of UTF-8 text.
    static QString decodeConferenceChat(const QString &field);
};

} // namespace Utils
