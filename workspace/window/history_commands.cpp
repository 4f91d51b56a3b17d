#include "workspace/window/history_commands.h"

#include <QAction>
#include <string_view>

#include "workspace/window/action_hint.h"
#include "workspace/window/style_sheet_session.h"

namespace pavik {

namespace {

constexpr std::string_view UndoHint = "元に戻す|直前の変更を元に戻す";
constexpr std::string_view RedoHint = "やり直し|直前の動作をやり直す";

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void HistoryCommands::undo() {
    host_.commitTypedValues();
    session_.undo();
}

void HistoryCommands::redo() {
    host_.commitTypedValues();
    session_.redo();
}

void HistoryCommands::showHints(UndoTarget target) {
    if (target != UndoTarget::Document) {
        setActionHint(undo_, utf8(UndoHint));
        setActionHint(redo_, utf8(RedoHint));
        return;
    }
    const std::string& undo = session_.history().undoLabel();
    const std::string& redo = session_.history().redoLabel();
    setActionHint(undo_, undo.empty() ? utf8(UndoHint) : QStringLiteral("元に戻す: %1|%1を元に戻す").arg(utf8(undo)));
    setActionHint(redo_, redo.empty() ? utf8(RedoHint) : QStringLiteral("やり直し: %1|%1をやり直す").arg(utf8(redo)));
}

}  // namespace pavik
