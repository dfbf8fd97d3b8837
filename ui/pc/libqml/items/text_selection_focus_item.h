#pragma once

#include <QtQuick/QQuickItem>

namespace QML {

// An invisible focus target of the chat view that gives the input method the
// chat's selected text as the current selection.
class TextSelectionFocusItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(
        QString selectedText READ selectedText WRITE setSelectedText NOTIFY selectedTextChanged)

public:
    explicit TextSelectionFocusItem(QQuickItem *parent = nullptr);

    QString selectedText() const;
    void setSelectedText(const QString &text);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void selectedTextChanged();

private:
    QString m_SelectedText;
};

} // namespace QML
