#include "platform/script_text.h"

namespace pavik {

QString jsString(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x2028 || u == 0x2029) {
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace pavik
