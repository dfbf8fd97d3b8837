// The dialpad's call buttons: which actions of the action provider become
// buttons, their order and which one is the default.
#include "Models/dialpad_buttons_model.h"

#include <kelvo/actions/action.h>

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

using Kelvo::Actions::Action;
using Models::DialpadButtonsModel;
using Ids = QList<int>;

// buttons() puts the model on a standard item model filled from a data row, then reads back the
// ids it shows and those it marks as default. roleNamesKeepTheSource() looks at the role names
// alone, on an empty source.
class tst_DialpadButtonsModel : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void roleNamesKeepTheSource();
};

void tst_DialpadButtonsModel::buttons_data()
{
    QTest::addColumn<Ids>("offered");
    QTest::addColumn<Ids>("shown");
    // Ids of the rows that report true for s_IsDefaultActionRole. A video call is the default when
    // it stands alone, but gives way to Call when both are offered, although it is still shown
    // first.
    QTest::addColumn<Ids>("defaults");
    // The source is emptied and filled again after the model sorted, as the
    // action provider does when the selection changes.
    QTest::addColumn<bool>("refilled");

    QTest::newRow("call only") << Ids{Action::Call} << Ids{Action::Call} << Ids{Action::Call}
                               << false;
    QTest::newRow("video call only")
        << Ids{Action::VideoCall} << Ids{Action::VideoCall} << Ids{Action::VideoCall} << false;
    // JaskCall is offered first and expected last, so a model that kept the source's order would
    // fail here.
    QTest::newRow("call and call from phone")
        << Ids{Action::JaskCall, Action::Call} << Ids{Action::Call, Action::JaskCall}
        << Ids{Action::Call} << false;
    QTest::newRow("all three") << Ids{Action::JaskCall, Action::Call, Action::VideoCall}
                               << Ids{Action::VideoCall, Action::Call, Action::JaskCall}
                               << Ids{Action::Call} << false;
    QTest::newRow("all three, refilled")
        << Ids{Action::JaskCall, Action::Call, Action::VideoCall}
        << Ids{Action::VideoCall, Action::Call, Action::JaskCall} << Ids{Action::Call} << true;
    QTest::newRow("call and call from phone, refilled")
        << Ids{Action::JaskCall, Action::Call} << Ids{Action::Call, Action::JaskCall}
        << Ids{Action::Call} << true;
    QTest::newRow("other actions never show")
        << Ids{Action::Chat, Action::Call, Action::Email, Action::JoinRoom} << Ids{Action::Call}
        << Ids{Action::Call} << false;
    QTest::newRow("nothing to call with") << Ids{Action::Chat} << Ids{} << Ids{} << false;
}

void tst_DialpadButtonsModel::buttons()
{
    QFETCH(Ids, offered);
    QFETCH(Ids, shown);
    QFETCH(Ids, defaults);
    QFETCH(bool, refilled);

    // Declared before the source and the model, so it is destroyed after them and the bare action
    // pointers in the items do not dangle while they exist.
    QObject owner;
    QStandardItemModel source;
    const auto fill = [&] {
        QList<QStandardItem *> items;
        for (int id : offered) {
            auto *item = new QStandardItem;
            item->setData(QVariant::fromValue<QObject *>(new Action(Action::Id(id), &owner)),
                          DialpadButtonsModel::s_ActionRole);
            items << item;
        }
        // Has no value for the action role. If the model let this row through, the reading loop
        // below would call property() on a null pointer.
        items << new QStandardItem(QStringLiteral("a row without an action"));
        // The root item takes ownership of the items, and appendRows() makes one row of each.
        source.invisibleRootItem()->appendRows(items);
    };
    fill();

    DialpadButtonsModel model(nullptr);
    model.setSourceModel(&source);
    model.sort(0);
    if (refilled) {
        // Checks the first fill before it is thrown away. sort() is not called again after the
        // refill, so the model has to keep the order by itself.
        QCOMPARE(model.rowCount(), shown.size());
        source.clear();
        fill();
    }

    Ids ids;
    Ids defaultIds;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const int id = index.data(DialpadButtonsModel::s_ActionRole)
                           .value<QObject *>()
                           ->property("id")
                           .toInt();
        ids << id;
        if (index.data(DialpadButtonsModel::s_IsDefaultActionRole).toBool())
            defaultIds << id;
    }
    QCOMPARE(ids, shown);
    QCOMPARE(defaultIds, defaults);
}

void tst_DialpadButtonsModel::roleNamesKeepTheSource()
{
    QStandardItemModel source;
    // The source names the action role only, so the other name expected below has to be added by
    // the model.
    source.setItemRoleNames({{DialpadButtonsModel::s_ActionRole, "action"}});
    DialpadButtonsModel model(nullptr);
    model.setSourceModel(&source);
    QCOMPARE(model.roleNames().value(DialpadButtonsModel::s_ActionRole), QByteArray("action"));
    QCOMPARE(model.roleNames().value(DialpadButtonsModel::s_IsDefaultActionRole),
             QByteArray("isDefaultAction"));
}

QTEST_MAIN(tst_DialpadButtonsModel)
#include "tst_dialpad_buttons_model.moc"
