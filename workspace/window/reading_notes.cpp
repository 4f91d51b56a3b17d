/*
 * Builds the texts of two user messages. readingNotice turns a ReadingNote into one line per thing
 * worth telling, under a heading with the file's bare name, and yields an empty string when there
 * is nothing. describeEscapes formats characters with their code points as a de-duplicated,
 * comma-separated list capped at ten items.
 */
#include "workspace/window/reading_notes.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/qt_text.h"

namespace pavik {

QString readingNotice(const QString& fileName, const ReadingNote& note) {
    QStringList lines;
    if (!note.AtRules.empty()) {
        // At most ten at-keywords are named and the rest are counted: thirteen kept at-rules give
        // ten names, then " ほか 3 種類".
        constexpr size_t kNamed = 10;
        QStringList names;
        for (size_t i = 0; i < note.AtRules.size() && i < kNamed; ++i) names.append(fromCp932(note.AtRules[i]));
        QString list = names.join(QStringLiteral(", "));
        if (note.AtRules.size() > kNamed) list += QStringLiteral(" ほか %1 種類").arg(note.AtRules.size() - kNamed);
        lines.append(QStringLiteral("%1 はファイルにそのまま残りますが、ここでは編集できません。").arg(list));
    }
    if (note.NestedRules > 0) lines.append(QStringLiteral("入れ子の規則は通常の規則に展開しました。"));
    if (note.KeptNestedRules > 0)
        lines.append(QStringLiteral("入れ子が深すぎるか大きすぎる規則 %1 個は展開せず、書かれたまま残します"
                                    " (ここでは編集できません)。")
                         .arg(note.KeptNestedRules));
    // The heading is added only when a line exists, so an empty note gives an empty string the
    // caller can test.
    if (lines.isEmpty()) return {};
    lines.prepend(QStringLiteral("スタイルシート [ %1 ] について:").arg(QFileInfo(fileName).fileName()));
    return lines.join('\n');
}

QString describeEscapes(const std::vector<std::string>& characters, const std::vector<MadeEscape>& made,
                        bool references) {
    QStringList shown;
    for (const std::string& ch : characters) {
        const QString c = QString::fromStdString(ch);
        // The first code point in upper-case hex: "😀" gives 1F600.
        const QString hex = QString::number(c.toUcs4().value(0), 16).toUpper();
        auto form = std::find_if(made.begin(), made.end(), [&ch](const MadeEscape& m) { return m.character == ch; });
        // `references` wins over any escape listed in `made`; without a matching entry, a CSS hex
        // escape with its closing space is built.
        const QString item = references ? QStringLiteral("%1 (&#x%2;)").arg(c, hex)
                             : form != made.end() ? QStringLiteral("%1 (%2)").arg(c, QString::fromStdString(form->escape))
                                                  : QStringLiteral("%1 (\\%2 )").arg(c, hex);
        // Duplicates are dropped after formatting, so the cap counts distinct items.
        if (!shown.contains(item)) shown.append(item);
    }
    constexpr qsizetype MaxShown = 10;
    // Twelve distinct items keep ten and append " ほか 2 文字".
    const qsizetype more = shown.size() - MaxShown;
    if (more > 0) shown.resize(MaxShown);
    return shown.join(QStringLiteral(", ")) + (more > 0 ? QStringLiteral(" ほか %1 文字").arg(more) : QString());
}

}  // namespace pavik
