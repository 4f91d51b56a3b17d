// The window's one guard: every handler, timer and queued call runs through it, so that no
// exception crosses the event loop and nothing changes the document while long work reads it.
#include "workspace/window/frm_main.h"
#include "workspace/window/long_work.h"

namespace pavik {

void TfrmMain::guarded(const std::function<void()>& handler) noexcept {
    if (work_ && work_->busy()) {
        try {
            work_->whenIdle([this, handler] { guarded(handler); });
        } catch (...) {
            services_.messages->error(this, QStringLiteral("処理を続けられませんでした。"));
        }
        return;
    }
    guardedNow(handler);
}

void TfrmMain::guardedNow(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const WorkStopped&) {
        // The window was asked to close during long work: the work is left, and the close
        // follows once it is over (closeAfterStop).
    } catch (const std::exception& e) {
        services_.messages->error(this, QStringLiteral("処理を続けられませんでした。\n%1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        services_.messages->error(this, QStringLiteral("処理を続けられませんでした。"));
    }
}

}  // namespace pavik
