#pragma once

#include "Utils/TextEditing/text_selection.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QObject>

namespace Utils {

// One selection per message row of a conversation view, joined into one
// text for copying. Also the context of the window's Copy and Select All.
class TextSelectionHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ getFullSelection NOTIFY selectedTextChanged)

public:
    explicit TextSelectionHelper(QObject *parent);

    Q_INVOKABLE Utils::TextSelection *initSelection(int index, int position);
    Q_INVOKABLE void updateSelection(int index, const QString &text, int startPos, int endPos,
                                     const QString &sender = QString(),
                                     const QDateTime &timestamp = QDateTime());
    Q_INVOKABLE void setSelections(const QMap<int, Utils::TextSelection *> &selections);
    Q_INVOKABLE void deselectIndex(int index);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE Utils::TextSelection *getSelection(int index) const;
    Q_INVOKABLE QString getFullSelection() const;

public slots:
    void copy();

signals:
    void selectedTextChanged();
    void selectAllClicked();

private:
    void replace(int index, TextSelection *selection);

    QMap<int, TextSelection *> m_Selections;
};

} // namespace Utils

Q_DECLARE_METATYPE(Utils::TextSelection *)
