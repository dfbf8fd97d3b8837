#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/QQmlError>

class QMessageLogContext;

namespace Kelvo {
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace QML {

// The QML singleton "Logger": lets QML write to the application log at a
// chosen level. QML encodes a message, writes it with the QML console, and the
// Qt message handler hands the encoded form back to logEncodedMessage.
class Logger : public QObject
{
    Q_OBJECT

public:
    enum Level {
        ETrace = 0,
        EDebug = 1,
        EInfo = 2,
        EWarning = 3,
        EError = 4,
        EFatal = 5,
        EUndefined = 6
    };
    Q_ENUM(Level)

    // A decoded message.
    class Context
    {
    public:
        void setLevel(Level level);
        // EInfo, after an error line, when no level was decoded.
        Level getLevel() const;
        void setMessage(const QString &message) { m_Message = message; }
        QString getMessage() const { return m_Message; }

    private:
        Level m_Level = EUndefined;
        QString m_Message;
    };

    explicit Logger(QObject *parent = nullptr);

    Q_INVOKABLE void stackTrace() const;
    // Whether a message of that level would be written under "QmlLogger"; lets
    // QML skip building expensive log text.
    Q_INVOKABLE bool isEnabled(Level level) const;
    // The console of embedded web pages, written under "JSConsoleLogger".
    Q_INVOKABLE void jsLog(Level level, const QString &message) const;
    Q_INVOKABLE QString encode(Level level, const QString &message) const;
    // The item's properties as JSON, nested objects down to deepness levels
    // (at most 5; a "parent" is never followed). With forLogger, secrets are
    // masked (see toLoggable).
    Q_INVOKABLE QString toJson(QObject *item, int deepness = 3, bool forLogger = true) const;
    // The value with the password and the secret query items of a URL (or
    // of a text holding an absolute URL) masked; any other value unchanged.
    Q_INVOKABLE QVariant toLoggable(const QVariant &property) const;
    // The property's enumeration key, or its loggable value.
    Q_INVOKABLE QVariant toLoggable(QObject *item, const QString &propertyName) const;

    // "<Scope>::<Key>" for a property of an enumeration type, else empty.
    static QString enumToString(QObject *item, const QString &propertyName);
    // Whether a property or query item of that name carries a secret.
    static bool isSecretName(const QString &name);
    // What a secret is written as.
    static QString secretMask();

    // True when the text was an encoded message and has been written; the
    // caller handles any other text itself.
    static bool logEncodedMessage(const QString &message, const QMessageLogContext &context);
    static bool canDecode(const QString &message);
    static Context decode(const QString &message);

signals:
    void qmlWarningMessageAdded(QString message);

public slots:
    void onQmlWarnings(const QList<QQmlError> &warnings);

private:
    QVariantMap toMap(QObject *item, int deepness, bool forLogger) const;
    QVariant loggableProperty(QObject *item, const QString &name, bool forLogger) const;

    // Application settings 46 (basic logging) and 47 (advanced logging).
    Kelvo::Utils::SettingsValueBool *m_BasicLogging;
    Kelvo::Utils::SettingsValueBool *m_AdvancedLogging;
};

} // namespace QML
