/*
 * Holds an INI file as a list of raw lines and finds each key by scanning them, with no parsed
 * copy that could differ from the text. Reads and edits both go through find(), which tracks the
 * current section while it walks down. Edits touch only the list and set the changed flag; the
 * file is replaced when save() is called.
 */
#include "ini_lines.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace Utils {

bool IniLines::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A final line break leaves an empty last element, so joining the lines again restores it.
    m_Lines = file.readAll().split('\n');
    m_Changed = false;
    return true;
}

bool IniLines::save(const QString &path) const
{
    // Read before the write, because QSaveFile puts a new file in the old one's place. If a step
    // fails, commit() is not reached and the old file stays.
    const QFile::Permissions permissions = QFile::permissions(path);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(permissions)
        && file.write(m_Lines.join('\n')) >= 0 && file.commit();
}

IniLines::Key IniLines::split(const QString &key)
{
    // Only the first slash separates: "a/b/c" is the key "b/c" in section "a".
    const int slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return Key{QByteArrayLiteral("General"), key.toUtf8()};
    return Key{key.left(slash).toUtf8(), key.mid(slash + 1).toUtf8()};
}

QByteArray IniLines::sectionOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']') ? trimmed.mid(1, trimmed.size() - 2)
                                                            : QByteArray();
}

QByteArray IniLines::nameOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    const int equals = trimmed.indexOf('=');
    if (equals <= 0 || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return QByteArray();
    return trimmed.left(equals).trimmed();
}

int IniLines::find(const QString &key) const
{
    const Key wanted = split(key);
    // Keys above the first header count as "General", the same section that split() gives a key
    // without a slash.
    QByteArray section = QByteArrayLiteral("General");
    for (int i = 0; i < m_Lines.size(); ++i) {
        const QByteArray header = sectionOf(m_Lines.at(i));
        if (!header.isEmpty())
            section = header;
        else if (section == wanted.section && nameOf(m_Lines.at(i)) == wanted.name)
            return i;
    }
    return -1;
}

int IniLines::endOfSection(const QByteArray &section) const
{
    int end = -1;
    bool inside = false;
    for (int i = 0; i < m_Lines.size(); ++i) {
        const QByteArray header = sectionOf(m_Lines.at(i));
        if (!header.isEmpty())
            inside = header == section;
        // Only headers and keys move the end, so a new key goes before trailing blank lines and
        // comments: for "[A]", "x=1", "", "[B]" the end of A is 2.
        if (inside && (!header.isEmpty() || !nameOf(m_Lines.at(i)).isEmpty()))
            end = i + 1;
    }
    return end;
}

bool IniLines::contains(const QString &key) const
{
    return find(key) >= 0;
}

QString IniLines::value(const QString &key) const
{
    const int line = find(key);
    if (line < 0)
        return QString();
    const QByteArray &text = m_Lines.at(line);
    // Cuts at the first equals sign, so k="a=b" yields a=b once the outer quotes are gone.
    QByteArray value = text.mid(text.indexOf('=') + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return QString::fromUtf8(value);
}

bool IniLines::boolValue(const QString &key, bool defaultValue) const
{
    if (!contains(key))
        return defaultValue;
    const QString text = value(key);
    // A key that is present but empty is false and does not take the default; other texts, such as
    // "no", are true.
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

void IniLines::setValue(const QString &key, const QString &value)
{
    const Key target = split(key);
    const QByteArray line = target.name + '=' + value.toUtf8();
    m_Changed = true;
    const int existing = find(key);
    if (existing >= 0) {
        m_Lines[existing] = line;
        return;
    }
    const int end = endOfSection(target.section);
    if (end >= 0) {
        m_Lines.insert(end, line);
        return;
    }
    // Drops the empty element after the final line break, so that exactly one blank line separates
    // the new section: "[A]", "x=1", "" becomes "[A]", "x=1", "", "[B]", "k=v", "".
    if (!m_Lines.isEmpty() && m_Lines.last().trimmed().isEmpty())
        m_Lines.removeLast();
    if (!m_Lines.isEmpty())
        m_Lines << QByteArray();
    m_Lines << '[' + target.section + ']' << line << QByteArray();
}

void IniLines::remove(const QString &key)
{
    // Searches again after each removal, because a key may occur more than once and the line
    // numbers shift.
    for (int line; (line = find(key)) >= 0;) {
        m_Lines.removeAt(line);
        m_Changed = true;
    }
}

} // namespace Utils
