#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
namespace Search {
class SearchController;
}
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Models {

// The "Transfer Calls to:" list of the advanced presence dialog: "Do Not
// Transfer", the up to five numbers used last (most recent first, each
// with the name and kind of the contact it belongs to) and "Add a
// Number...". The numbers live as JSON text in user setting 77:
// {"version": 1, "numbers": [{"name", "number", "type"}, ...]}; they are
// read when the model is made and written after each change and when it
// goes (unless they were of a newer version than this one reads). A bare
// number of a call-only contact is named after the directory entry found
// for that contact.
class RecentNumbersModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int indexOfDoNotTransfer READ indexOfDoNotTransfer CONSTANT)
    Q_PROPERTY(int indexOfAddANumber READ indexOfAddANumber NOTIFY indexOfAddANumberChanged)
    Q_PROPERTY(int rowCount READ count NOTIFY rowCountChanged)

public:
    static constexpr int s_MaxNumbers = 5;
    static constexpr int s_FormatVersion = 1;

    // Kinds of number: 0 none, 1 Work, 2 Mobile, 3 Home, 4 Extension.
    enum Kind { NoKind = 0, Work, Mobile, Home, Extension };

    // session: where user setting 77 lives; contacts: names the numbers;
    // search: synchronises call-only contacts with the directory.
    RecentNumbersModel(Kelvo::Sessions::SessionManagerBase *session,
                       Kelvo::Contacts::Contacts *contacts,
                       Kelvo::Controllers::Search::SearchController *search, QObject *parent);
    ~RecentNumbersModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int indexOfDoNotTransfer() const { return 0; }
    int indexOfAddANumber() const { return m_Numbers.size() + 1; }
    int count() const { return rowCount(); }

    // Adds the number as row 1, or moves it there; an empty number is ignored.
    Q_INVOKABLE void addNumber(const QString &name, const QString &number, int propertyType);
    // The kind text of a contact property key (20 Work, 21 Mobile, 22 Home, 23 Extension).
    Q_INVOKABLE static QString contactPropertyToString(int propertyType);
    Q_INVOKABLE QString getNumberFromIndex(int row) const;
    // The row of the first number equal to number as text or normalised; 0 when none.
    Q_INVOKABLE int getIndexOfNumber(const QString &number) const;

public slots:
    // A number not yet listed is added, then named after the contact it belongs to.
    void addOwnPresenceTransferNumber(const QString &number);
    // Answers of a call-only contact's synchronisation (the sender is the
    // ContactSyncResult): each names the number it was started for.
    void onContactSychronizationDone();
    void onContactSychronizationError();

signals:
    void indexOfAddANumberChanged();
    void rowCountChanged();

private:
    struct Number
    {
        QString name;
        QString number;
        int kind = NoKind;
        bool operator==(const Number &other) const
        {
            return name == other.name && number == other.number && kind == other.kind;
        }
    };

    static int kindOf(int propertyType);
    static QString kindText(int kind);
    void read();
    void write() const;
    void moveToTop(int row, const Number &number);
    void nameFromContact(const Kelvo::Contacts::IContact *contact);
    void nameFromContact(const QString &number, const Kelvo::Contacts::IContact *contact);
    void synchronize(Kelvo::Contacts::IContact *contact);
    QString numberOfSync(QObject *result) const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Kelvo::Controllers::Search::SearchController> m_Search;
    QVector<Number> m_Numbers;
    QString m_PendingNumber;
    // The stored text is of a newer version: it is kept as it is.
    bool m_KeepStored = false;
};

} // namespace Models
