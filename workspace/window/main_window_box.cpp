#include "workspace/window/main_window_box.h"

#include <string>

#include "dialogs/dlg_box_edit.h"
#include "workspace/values/box_write_back.h"
#include "workspace/values/value_store.h"
#include "workspace/window/main_window_services.h"
#include "workspace/window/style_sheet_session.h"

namespace pavik {

BoxEditCommand::BoxEditCommand(StyleSheetSession& session, BoxEditHost& host)
    : runDialog([](TdlgBoxEdit& dialog) { return dialog.exec(); }), session_(session), host_(host) {}

void BoxEditCommand::execute() {
    const CssRuleNode* rule = host_.selectedRule();
    if (!rule || !findRuleByRecord(session_.document(), &rule->Data)) return;

    TdlgBoxEdit::Services services;
    services.makeBrowser = [this](QWidget* parent) { return host_.makeBrowser(parent); };
    services.help = host_.helpDesk();
    services.reportError = [this](QWidget* owner, const QString& text) { host_.messages().error(owner, text); };
    TdlgBoxEdit dialog(rule, std::move(services), host_.owner());
    if (runDialog(dialog) != QDialog::Accepted) {
        host_.refreshStatus();
        return;
    }

    const std::vector<BoxResultRow> rows = dialog.Result();
    ChangeRequest request;
    request.kind = ChangeKind::Box;
    request.label = boxStepLabel(rule->Data.Selector);
    request.before = session_.placeOf(rule, {});
    for (const BoxResultRow& r : rows)
        if (host_.offersProperty(boxRowProperty(r.row))) request.marks.push_back({std::string(boxRowProperty(r.row))});
    session_.change(std::move(request), [&](StyleDocument& doc) {
        writeBoxResult(doc, &rule->Data, rows, [this](std::string_view property) { return host_.offersProperty(property); });
    });
    host_.refreshStatus();
}

}  // namespace pavik
