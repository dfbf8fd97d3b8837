#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Models {

class KELVO_EXPORT Helper
{
public:
    // Whether names are ordered by their furigana reading: the interface
    // language (application setting 52, else defaultLanguage) is Japanese.
    static bool furiganaSelected(const QString &defaultLanguage);
};

} // namespace Models
} // namespace Kelvo
