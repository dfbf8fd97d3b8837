#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class QXmlStreamReader;

namespace Kelvo {
namespace Models {

// The smileys the chat offers, read from a smileys file (by default the
// program's resource ":/smileys/smileys.xml") the first time they are
// needed. Each row is one smiley: its number, its picture and the texts that
// stand for it. Rich text of escaped chat messages gets the pictures in place
// of those texts (whole words) and of the emoji drawn as them.
class KELVO_EXPORT Smileys : public QAbstractListModel
{
    Q_OBJECT
public:
    enum SmileyType {
        None = 0,
        Happy = 1,
        Sad = 2,
        Wink = 3,
        BigGrin = 4,
        Confused = 5,
        Blushing = 6,
        StickOutTongue = 7,
        Kiss = 8,
        Shocked = 9,
        Cool = 10,
        Worried = 11,
        Devilish = 12,
        Crying = 13,
        Laughing = 14,
        StraightFace = 15,
        Angel = 16,
        Nerd = 17,
        Sleepy = 18,
        RollingEyes = 19,
        Sick = 20,
        LipsSealed = 21,
        Rose = 22,
        Coffee = 23,
        Drink = 24,
        Idea = 25,
        LoveStruck = 26,
        Bomb = 27,
        Pouting = 28,
        Relaxed = 29,
        Angry = 30
    };
    Q_ENUM(SmileyType)

    enum Role {
        // Role 0 is the text the picker inserts (the first of the smiley's texts).
        ImageRole = Qt::UserRole + 1,
        SmileyTypeRole,
        TextsRole
    };
    Q_ENUM(Role)

    explicit Smileys(const QString &file = QStringLiteral(":/smileys/smileys.xml"),
                     QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The escaped text with every smiley text that is a whole word, and every
    // emoji of a smiley, replaced by the smiley's picture of that size.
    Q_INVOKABLE QString replaceSmileysAndEmojis(const QString &escapedText, int width,
                                                int height) const;
    // One escaped word (no blanks or line breaks): the picture when the word
    // is a smiley's text, else the word with its smileys' emoji as pictures.
    QString replaceInWord(const QString &escapedWord, const QSize &size) const;

private:
    struct Smiley
    {
        SmileyType type = None;
        QString imageUrl;
        QStringList texts;
    };

    void ensureLoaded() const;
    void load() const;
    void readSmiley(QXmlStreamReader &xml) const;
    QString picture(int row, const QString &alt, const QSize &size) const;
    int emojiAt(const QString &word, int position, int *length) const;

    const QString m_File;
    mutable bool m_Loaded = false;
    mutable QVector<Smiley> m_Smileys;
    // Escaped text or emoji -> row.
    mutable QHash<QString, int> m_ByText;
    mutable QHash<QString, int> m_ByEmoji;
};

} // namespace Models
} // namespace Kelvo
