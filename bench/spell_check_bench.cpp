// Measures spell checking in the chat input: keystrokes at the end of an
// input holding 2,000 characters, from the key to the window's next frame,
// with spell checking off, on, and on with capitalisation; the input's
// first frame with spell checking off and on (the dictionary waits for that
// frame); and the dictionary's load, the first check's cost. Every figure
// is a ratio to the start of the minimal Qt Quick window measured in the
// same run.
//
//   spell_check_bench [-n keystrokes] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; uses a data folder of its own.
#include "Utils/SpellChecker/spell_checker.h"
#include "Utils/SpellChecker/spell_checker_highlighter.h"
#include "bench_support.h"
#include "libqml/qml_types.h"

#include <kelvo/setting/setting_key.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <memory>

using namespace Bench;
using Kelvo::Setting::SettingKey;

namespace {

void setUserSwitch(SettingKey::UserKey key, bool on)
{
    Kelvo::Utils::SettingsValueBool(key, false, nullptr).setValue(on);
}

// Prose with a misspelled word in every sentence, 2,000 characters.
QString draft()
{
    const QString sentence = QStringLiteral("The truck is loaded and teh driver will recieve "
                                            "the papers at the gate. ");
    QString text;
    while (text.size() < 2000)
        text += sentence;
    return text.left(2000);
}

struct Input
{
    explicit Input(QQmlEngine &engine)
        : highlighter(nullptr, nullptr)
        , view(&engine, nullptr)
    {
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(480, 140);
    }

    // Loads and shows the input: the milliseconds to its first frame, and
    // whether the dictionary had loaded when that frame was drawn.
    double show(bool &loadedAtFirstFrame)
    {
        view.setSource(
            QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/Chat/ChatMessageInput.qml")));
        QQuickItem *root = view.rootObject();
        if (!root)
            return -1;
        root->setProperty("highlighter", QVariant::fromValue<QObject *>(&highlighter));
        edit = root->findChild<QQuickItem *>(QStringLiteral("chatMessageEdit"));
        QElapsedTimer timer;
        timer.start();
        double first = -1;
        const QMetaObject::Connection connection = QObject::connect(
            &view, &QQuickWindow::frameSwapped, &view,
            [&] {
                if (first >= 0)
                    return;
                first = timer.nsecsElapsed() / 1e6;
                loadedAtFirstFrame = Utils::SpellChecker::isLoaded();
            },
            Qt::DirectConnection);
        view.show();
        QTest::qWaitFor([&first] { return first >= 0; }, s_TimeoutMs);
        QObject::disconnect(connection);
        edit->forceActiveFocus();
        return first;
    }

    Utils::SpellCheckerHighlighter highlighter;
    QQuickView view;
    QQuickItem *edit = nullptr;
};

// Per keystroke: to the next frame, and the handling of the key alone.
struct Keystrokes
{
    QVector<double> frames;
    QVector<double> handling;

    void append(const Keystrokes &other)
    {
        frames += other.frames;
        handling += other.handling;
    }
};

// Keystrokes typed at the end of the draft.
Keystrokes typing(Input &input, int keystrokes)
{
    input.edit->setProperty("text", draft());
    input.edit->setProperty("cursorPosition", input.edit->property("length"));
    idleFor(100);
    Keystrokes times;
    const QByteArray keys("so the wrod is here ");
    for (int i = 0; i < keystrokes; ++i) {
        const char key = keys.at(i % keys.size());
        times.frames.append(timeToNextFrame(&input.view, [&input, &times, key] {
            QElapsedTimer handling;
            handling.start();
            if (key == ' ')
                QTest::keyClick(&input.view, Qt::Key_Space, Qt::NoModifier, ' ');
            else
                QTest::keyClick(&input.view, key);
            times.handling.append(handling.nsecsElapsed() / 1e6);
        }));
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication application(argc, argv);
    int keystrokes = 300;
    const QStringList arguments = application.arguments();
    const int countAt = arguments.indexOf(QStringLiteral("-n"));
    if (countAt > 0 && countAt + 1 < arguments.size())
        keystrokes = arguments.at(countAt + 1).toInt();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: spell_check_bench [-n keystrokes] MINIMAL_QUICK_WINDOW\n");
        return 2;
    }
    QVector<double> starts;
    for (int i = 0; i < 7; ++i)
        starts.append(minimalWindowStart(arguments.last()));
    const double baseline = median(starts);
    if (baseline <= 0)
        return 1;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/modules"));
    QML::registerQmlTypes();
    setUserSwitch(SettingKey::EnableSpellChecker, false);
    setUserSwitch(SettingKey::EnableAutoCapitalization, false);

    // With spell checking off nothing loads; with it on the input's first
    // frame comes before the dictionary.
    bool unused = false;
    std::make_unique<Input>(engine)->show(unused);
    bool loadedWhileOff = true;
    auto unchecked = std::make_unique<Input>(engine);
    const double firstFrameOff = unchecked->show(loadedWhileOff);
    idleFor(200);
    loadedWhileOff = Utils::SpellChecker::isLoaded();
    unchecked.reset();

    setUserSwitch(SettingKey::EnableSpellChecker, true);
    Input input(engine);
    bool loadedAtFirstFrame = true;
    const double firstFrameOn = input.show(loadedAtFirstFrame);
    QElapsedTimer load;
    load.start();
    if (!QTest::qWaitFor([] { return Utils::SpellChecker::isLoaded(); }, s_TimeoutMs))
        return 1;
    const double loadMs = load.nsecsElapsed() / 1e6;

    // Rounds of keystrokes with spell checking off, on, and on with
    // capitalisation, in turn, so that no setting gets the quieter moments.
    Keystrokes none;
    Keystrokes off;
    Keystrokes on;
    Keystrokes capitalizing;
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        input.view.rootObject()->setProperty("highlighter", QVariant());
        none.append(typing(input, keystrokes / rounds));
        input.view.rootObject()->setProperty("highlighter",
                                             QVariant::fromValue<QObject *>(&input.highlighter));
        setUserSwitch(SettingKey::EnableSpellChecker, false);
        setUserSwitch(SettingKey::EnableAutoCapitalization, false);
        off.append(typing(input, keystrokes / rounds));
        setUserSwitch(SettingKey::EnableSpellChecker, true);
        on.append(typing(input, keystrokes / rounds));
        setUserSwitch(SettingKey::EnableAutoCapitalization, true);
        capitalizing.append(typing(input, keystrokes / rounds));
    }

    // The dictionary's load on its own, in a folder that has no copy yet.
    QTemporaryDir folder;
    QElapsedTimer fresh;
    fresh.start();
    const Utils::SpellChecker freshChecker(folder.path());
    const double freshMs = fresh.nsecsElapsed() / 1e6;
    QElapsedTimer firstWord;
    firstWord.start();
    freshChecker.isCorrect(QStringLiteral("recieve"));
    const double firstWordMs = firstWord.nsecsElapsed() / 1e6;

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("input's first frame, spell checking off", firstFrameOff, baseline);
    print("input's first frame, spell checking on", firstFrameOn, baseline);
    std::printf("dictionary loaded: while off %s, at the first frame %s\n",
                loadedWhileOff ? "yes" : "no", loadedAtFirstFrame ? "yes" : "no");
    print("first frame -> dictionary loaded (queued)", loadMs, baseline);
    print("dictionary copied and loaded (fresh folder)", freshMs, baseline);
    print("first word looked up", firstWordMs, baseline);
    print("keystroke -> frame, 2,000 chars, no highlighter", median(none.frames), baseline);
    print("keystroke -> frame, 2,000 chars, off (median)", median(off.frames), baseline);
    print("keystroke -> frame, 2,000 chars, on (median)", median(on.frames), baseline);
    print("keystroke -> frame, on + capitalisation", median(capitalizing.frames), baseline);
    print("key handling alone, no highlighter", median(none.handling), baseline);
    print("key handling alone, off (median)", median(off.handling), baseline);
    print("key handling alone, on (median)", median(on.handling), baseline);
    print("key handling alone, on + capitalisation", median(capitalizing.handling), baseline);
    std::printf("keystroke -> frame on/off %.2f, on + capitalisation/off %.2f; handling on/off "
                "%.2f, on + capitalisation/off %.2f\n",
                median(on.frames) / median(off.frames),
                median(capitalizing.frames) / median(off.frames),
                median(on.handling) / median(off.handling),
                median(capitalizing.handling) / median(off.handling));
    std::fflush(stdout);
    return 0;
}
