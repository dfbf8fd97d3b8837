#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace Kelvo {
namespace Sim {

// Reads one JSON object of a world file field by field, checking each value's
// type and range. The first problem is kept as an error naming the field by
// its path ("accounts[1].password: expected a string, found a number"); once
// an error is known, every further read answers its default. Members are
// read through const iterators: the objects are shared with the document,
// and a non-const walk would copy each of them.
class WorldReader
{
public:
    // The longest delay a world may ask for: a day.
    static constexpr qint64 maxDelayMs = 24LL * 3600 * 1000;

    // A reader of the whole document.
    explicit WorldReader(QJsonObject object);

    bool ok() const { return m_Error->isEmpty(); }
    QString error() const { return *m_Error; }
    QString path() const { return m_Path; }
    bool has(const QString &key) const { return m_Object.contains(key); }
    QStringList keys() const { return m_Object.keys(); }

    QString string(const QString &key, const QString &fallback = QString());
    QString requiredString(const QString &key);
    bool boolean(const QString &key, bool fallback = false);
    // A whole number within [minimum, maximum]; text such as "3000" is refused.
    qint64 integer(const QString &key, qint64 fallback, qint64 minimum, qint64 maximum);
    // A JSON scalar (bool, number or text) as a QVariant.
    QVariant scalar(const QString &key);
    // A list of two-text lists, as a QVariantList of two-text QVariantLists.
    QVariant textPairs(const QString &key);
    QStringList strings(const QString &key);

    // The object under key (an empty one when absent).
    WorldReader object(const QString &key);
    // The objects of the array under key (none when absent).
    QVector<WorldReader> objects(const QString &key);
    // The members of the object under key, each as a reader of its own (values must be objects).
    QVector<QPair<QString, WorldReader>> members(const QString &key);

    // The members named by whole numbers within [minimum, maximum], with their
    // numbers; any other member is an error saying what names are expected.
    QVector<QPair<int, QString>> numberedKeys(int minimum, int maximum, const QString &expected);
    // Configuration items named by their numbers: scalars, or lists of pairs
    // of texts (a list of two-text lists, such as test-call numbers by language).
    QMap<int, QVariant> configuration(const QString &key);

    // Lets go of the member under key once read: when the reader holds the only
    // reference to the document, that part of it is freed before the rest is read.
    void release(const QString &key) { m_Object.remove(key); }
    // Refuses members other than these (and "comment", allowed everywhere).
    void allowOnly(const QStringList &known);
    // Records an error about key unless one is known already.
    void fail(const QString &key, const QString &problem);

private:
    WorldReader(QJsonObject object, const QString &path, const std::shared_ptr<QString> &error);
    QString fieldPath(const QString &key) const;
    bool expect(const QString &key, QJsonValue::Type type, QJsonValue *value);
    // text, unless it holds a NUL (then an error about key and no text).
    QString checkedText(const QString &key, const QString &text);

    QJsonObject m_Object;
    QString m_Path;
    std::shared_ptr<QString> m_Error;
};

} // namespace Sim
} // namespace Kelvo
