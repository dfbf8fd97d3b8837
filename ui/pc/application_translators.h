#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QTranslator;
namespace Utils {
class ClientServices;
}

// The program's translators and what follows the interface language
// without a translator of its own (the reading aids of Japanese names).
class ApplicationTranslators : public QObject
{
    Q_OBJECT

public:
    ApplicationTranslators(const Utils::ClientServices *services, QObject *parent);

    // Takes every translator out again, as the program ends.
    void removeAll();

    // The installer's language wins over the stored one, then the system's
    // language with and without its territory; English when none is supported.
    static QString chooseLanguage();
    // The program's, Qt's, the branding and the core library's branding catalogues.
    void install(const QString &language);
    // Installs or reloads the translator of one kind (0 program, 1 Qt,
    // 2 branding catalogue, 3 the core library's branding texts) from
    // folder/name.qm; whether the catalogue loaded.
    bool setTranslator(int kind, const QString &name, const QString &folder);
    void updateFuriganaSelected();

private:
    const Utils::ClientServices *m_Services = nullptr;
    QMap<int, QPointer<QTranslator>> m_Translators;
    bool m_FuriganaInitialized = false;
};
