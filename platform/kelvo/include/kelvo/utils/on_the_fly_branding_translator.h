#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QTranslator>

namespace Kelvo {
namespace Utils {

// Translates texts that the provider's branding data replaces, in the
// interface language (application setting 52). The simulated platform's
// branding data carries no texts, so every text keeps the translation of the
// program's own catalogues.
class KELVO_EXPORT OnTheFlyBrandingTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingTranslator(QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override;

    // Takes the interface language again after it changed.
    void resetActiveLanguage();
    QString activeLanguage() const { return m_ActiveLanguage; }

private:
    QString m_ActiveLanguage;
};

} // namespace Utils
} // namespace Kelvo
