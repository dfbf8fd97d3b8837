#pragma once

#include <QtCore/QByteArrayList>
#include <QtCore/QString>

namespace Utils {

// An INI file edited line by line: keys ("section/name", as QSettings names
// them) are read, set and removed in place, and every other line (comments,
// blank lines, keys nobody asked for, their order and spelling) stays as it
// was.
class IniLines
{
public:
    bool load(const QString &path);
    // Writes the lines back whole (through a new file, with the old file's
    // permissions); false when the file could not be replaced.
    bool save(const QString &path) const;
    bool isChanged() const { return m_Changed; }

    bool contains(const QString &key) const;
    // The value as written, without the quotes QSettings puts around some.
    QString value(const QString &key) const;
    // A value as QSettings turns it into a bool ("false" and "0" are false).
    bool boolValue(const QString &key, bool defaultValue) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

private:
    struct Key
    {
        QByteArray section;
        QByteArray name;
    };
    static Key split(const QString &key);
    static QByteArray sectionOf(const QByteArray &line);
    static QByteArray nameOf(const QByteArray &line);
    int find(const QString &key) const;
    // The line after the last line of the section; -1 when it has no header.
    int endOfSection(const QByteArray &section) const;

    QByteArrayList m_Lines;
    bool m_Changed = false;
};

} // namespace Utils
