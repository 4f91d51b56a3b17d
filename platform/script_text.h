#pragma once
// Text put into the scripts the preview runs in its page.
#include <QString>

namespace pavik {

// A JSON string literal: no text can break the script it goes into.
QString jsString(const QString& text);

}  // namespace pavik
