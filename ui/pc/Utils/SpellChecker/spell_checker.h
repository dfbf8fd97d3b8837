#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>

class Hunspell;

namespace Utils {

// The one spelling checker of the process: hunspell with the English (United
// States) dictionary, kept as "en_US.aff" and "en_US.dic" in the writable
// data folder so that a user can edit the word list. The program's copies
// (":/spellchecker/") seed the folder; a file already there is never
// replaced. Loading takes a moment, so the first instance call belongs off
// the start-up path.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    // The process-wide checker over the writable data folder, made on the
    // first call.
    static SpellChecker *instance();
    // Whether instance has made the checker yet; asks nothing of the disk.
    static bool isLoaded();

    // A checker over the dictionary in folder, seeded from the resources.
    explicit SpellChecker(const QString &folder, QObject *parent = nullptr);
    ~SpellChecker() override;

    // True when the dictionary accepts the word, and when no dictionary loaded.
    bool isCorrect(const QString &word) const;
    // Up to five corrections close to the word, in hunspell's order; none for
    // a word spelled correctly or without a dictionary.
    QStringList suggestions(const QString &word) const;
    // False when the dictionary files could not be set up (logged).
    bool hasDictionary() const;

private:
    static bool seed(const QString &resource, const QString &path);
    static int distanceLimit(const QString &word);

    std::unique_ptr<Hunspell> m_Hunspell;
};

} // namespace Utils
