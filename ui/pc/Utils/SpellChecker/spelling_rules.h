#pragma once

#include <QtCore/QString>

namespace Utils {

// The language rules of spell checking and capitalisation: which characters
// make words, which words and which texts are left alone. The rules apply
// while the interface language is English ("en"); in other languages no word
// is exempt.
namespace SpellingRules {

// A letter of any script or the apostrophe.
bool isWordCharacter(QChar character);
// Application key 52, "en" when nothing is stored.
QString interfaceLanguage();
// A word hunspell rejects although it is English, such as "what've".
bool isIgnoredWord(const QString &word, const QString &language);
// The text ends with an abbreviation ("e.g.", "i.e.") or an address prefix
// ("www.", "http:", "https:"), or with the beginning of one.
bool endsWithException(const QString &text, const QString &language);
// The blank-delimited token of the text around position starts with "www.",
// "http:" or "https:": its words belong to an address, not to prose.
bool isInAddress(const QString &text, int position, const QString &language);

} // namespace SpellingRules
} // namespace Utils
