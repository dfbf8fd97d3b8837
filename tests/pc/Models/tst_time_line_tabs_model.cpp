/*
 * Checks which timeline tabs a configuration yields, in what order, and what a view can read from
 * each. A table of configuration items is fed into a fresh model per row, and the resulting types
 * and positions are compared row by row. Further cases cover a model without configuration and the
 * layout signal that follows a colour change. The style object has to exist before the latter, so
 * it is created in initTestCase.
 */
#include "Models/time_line_tabs_model.h"
#include "Providers/branded_image_provider.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Models::TimeLineTabsModel;

namespace {
using Items = QMap<int, QVariant>;
}

class tst_TimeLineTabsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabsFollowTheConfiguration_data();
    void tabsFollowTheConfiguration();
    void noConfigurationNoTabs();
    void colourChangeReloadsIcons();
};

void tst_TimeLineTabsModel::initTestCase()
{
    new QML::Style(true, this);
}

void tst_TimeLineTabsModel::tabsFollowTheConfiguration_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("positions");

    // With 142 false the voice mail tab is left out, and the calls tab keeps its position 4 though
    // it is the only row.
    QTest::newRow("no voice mail")
        << Items{{255, 4}, {142, false}} << QList<int>{1} << QList<int>{4};
    // Unset positions fall back to 1 for calls and 2 for voice mail.
    QTest::newRow("positions unset") << Items{{142, true}} << QList<int>{1, 2} << QList<int>{1, 2};
    // Voice mail keeps its default 2 and so sorts before calls at 3.
    QTest::newRow("calls at 3, voice mail unset")
        << Items{{142, true}, {255, 3}} << QList<int>{2, 1} << QList<int>{1, 3};
    // On a tie at 1 the calls tab comes first.
    QTest::newRow("equal positions")
        << Items{{142, true}, {255, 1}, {256, 1}} << QList<int>{1, 2} << QList<int>{1, 1};
    QTest::newRow("voice mail first")
        << Items{{142, true}, {255, 2}, {256, 1}} << QList<int>{2, 1} << QList<int>{1, 2};
}

void tst_TimeLineTabsModel::tabsFollowTheConfiguration()
{
    // The alias is needed here: the comma in QMap<int, QVariant> would split the macro's
    // arguments.
    QFETCH(Items, items);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, positions);
    // Declared before the model, which gets its address, so it outlives the model.
    const Kelvo::Configuration::Config config(items);
    TimeLineTabsModel model(&config, nullptr);
    // A failed comparison leaves the function, so the loop never indexes rows that do not exist.
    QCOMPARE(model.rowCount(), types.size());
    const QString prefix = Providers::BrandedImageProvider::instance()->pathPrefix();
    for (int row = 0; row < types.size(); ++row) {
        const QModelIndex index = model.index(row);
        QCOMPARE(index.data(TimeLineTabsModel::FilterTypeRole).toInt(), types.at(row));
        QCOMPARE(index.data(TimeLineTabsModel::PositionRole).toInt(), positions.at(row));
        QCOMPARE(model.getTypeForRow(row), types.at(row));
        const bool calls = types.at(row) == TimeLineTabsModel::CallsTab;
        // data() without a role asks for Qt::DisplayRole, which holds the icon path here, not a
        // text.
        QCOMPARE(index.data().toString(),
                 prefix
                     + (calls ? QStringLiteral("windows/MainWindow/History/timeline_call_tab")
                              : QStringLiteral("windows/MainWindow/History/timeline_vm_tab")));
        QCOMPARE(model.getToolTip(row),
                 calls ? QStringLiteral("Calls") : QStringLiteral("VoiceMail"));
    }
    // A row out of range stands for the first tab.
    QCOMPARE(model.getTypeForRow(types.size()), types.first());
    QCOMPARE(model.getTypeForRow(-1), types.first());
    // The tooltip is available through getToolTip() only, not through the usual role.
    QVERIFY(!model.index(0).data(Qt::ToolTipRole).isValid());
    QCOMPARE(model.roleNames().value(TimeLineTabsModel::FilterTypeRole), QByteArray("filterType"));
    // The position can be read by role number but has no name, so QML delegates cannot bind to it.
    QVERIFY(!model.roleNames().contains(TimeLineTabsModel::PositionRole));
}

void tst_TimeLineTabsModel::noConfigurationNoTabs()
{
    TimeLineTabsModel model(nullptr, nullptr);
    QCOMPARE(model.rowCount(), 0);
    // With no rows at all, the type and tooltip still fall back to calls.
    QCOMPARE(model.getTypeForRow(0), int(TimeLineTabsModel::CallsTab));
    QCOMPARE(model.getToolTip(0), QStringLiteral("Calls"));
    QCOMPARE(model.getCurrentFilterType(), int(TimeLineTabsModel::CallsTab));
    // The filter can be set to voice mail even though no such row exists.
    model.setCurrentFilterType(TimeLineTabsModel::VoiceMailTab);
    QCOMPARE(model.getCurrentFilterType(), int(TimeLineTabsModel::VoiceMailTab));
}

void tst_TimeLineTabsModel::colourChangeReloadsIcons()
{
    const Kelvo::Configuration::Config config(Items{{142, true}});
    TimeLineTabsModel model(&config, nullptr);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    // Signals are public, so the test can emit the style's own signal to imitate a colour change.
    emit QML::Style::instance()->colorsChanged();
    QCOMPARE(layout.count(), 1);
}

QTEST_MAIN(tst_TimeLineTabsModel)

#include "tst_time_line_tabs_model.moc"
