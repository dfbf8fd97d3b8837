#include "spell_checker.h"

#include "Utils/Core/string_helper.h"

#include <kelvo/utils/path.h>
#include <quor/apache_logger.h>

#include <hunspell.hxx>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <atomic>

namespace Utils {

namespace {

constexpr int KMaxSuggestions = 5;
// Words up to this length get corrections within two edits, longer ones three.
constexpr int KShortWordLength = 8;

std::atomic<bool> s_Loaded{false};

std::string toHunspell(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

SpellChecker *SpellChecker::instance()
{
    static SpellChecker checker(Kelvo::Utils::Path::writableDataPath());
    s_Loaded = true;
    return &checker;
}

bool SpellChecker::isLoaded()
{
    return s_Loaded;
}

// hunspell made over a missing or unreadable file rejects every word, so
// without both files the checker keeps no instance and accepts everything;
// the next start tries again.
SpellChecker::SpellChecker(const QString &folder, QObject *parent)
    : QObject(parent)
{
    const QString affix = folder + QStringLiteral("/en_US.aff");
    const QString words = folder + QStringLiteral("/en_US.dic");
    const bool affixReady = seed(QStringLiteral(":/spellchecker/en_US.aff"), affix);
    const bool wordsReady = seed(QStringLiteral(":/spellchecker/en_US.dic"), words);
    if (!affixReady || !wordsReady)
        return;
    m_Hunspell = std::make_unique<Hunspell>(affix.toUtf8().constData(), words.toUtf8().constData());
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isCorrect(const QString &word) const
{
    return !m_Hunspell || m_Hunspell->spell(toHunspell(word));
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList result;
    if (isCorrect(word))
        return result;
    const int limit = distanceLimit(word);
    for (const std::string &answer : m_Hunspell->suggest(toHunspell(word))) {
        const QString suggestion = QString::fromStdString(answer);
        if (StringHelper::levenshteinDistance(word, suggestion) > limit)
            continue;
        result.append(suggestion);
        if (result.size() == KMaxSuggestions)
            break;
    }
    return result;
}

bool SpellChecker::hasDictionary() const
{
    return m_Hunspell != nullptr;
}

// Copies the resource to path unless something is there already; true when
// path is then a readable file.
bool SpellChecker::seed(const QString &resource, const QString &path)
{
    if (!QFileInfo::exists(path)) {
        if (!QFile::copy(resource, path)) {
            LOG_ERROR << "Cannot copy the dictionary " << resource << " to " << path;
            return false;
        }
        // A copy keeps the resource's read-only mode; the user may edit the list.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    }
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        LOG_ERROR << "The dictionary " << path << " is not a readable file";
        return false;
    }
    return true;
}

int SpellChecker::distanceLimit(const QString &word)
{
    return word.size() <= KShortWordLength ? 2 : 3;
}

} // namespace Utils
