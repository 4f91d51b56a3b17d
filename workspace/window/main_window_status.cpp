/*
 * Builds the main window's status bar and passes document progress to it. The constructor creates
 * the message, saved-state, encoding, progress and memory panes and docks them along the bar, with
 * a grip-wide spacer at the right end; the message pane takes the width left over. StatusProgress
 * forwards percentages and status texts only once setBar has given it a bar, and does nothing
 * before that. Percentages are throttled by a timer kept across calls. While a PaintLater is
 * alive, updates go out with the next window paint instead of at once.
 */
#include "workspace/window/main_window_status.h"

namespace pavik {

MainStatusBar::MainStatusBar(QWidget* parent) : TPvStatusBar(parent) {
    setObjectName("StatusBar");
    setAutoStyle(false);
    setBorderInner(fsNone);
    setBorderOuter(fsNone);
    setBorderSides(sdAll);
    setBorderWidth(0);
    setFrameSides(0);
    // The height is the font's line height plus 6 pixels of margin.
    setFixedHeight(fontMetrics().height() + 6);

    PvResourceStatus = new TPvResourceStatus(this);
    PvResourceStatus->setObjectName("PvResourceStatus");
    PvResourceStatus->setInterval(1000);
    PvResourceStatus->OnTimerExpired = [](TPvPollingStatus*) {};
    PvResourceStatus->setBarColor(clGrayText);
    PvResourceStatus->setBarStyle(bsLED);
    PvResourceStatus->setResourceType(rtMemory);
    PvResourceStatus->setFixedWidth(60);

    PvStatusPane1 = new TPvStatusPane(this);
    PvStatusPane1->setObjectName("PvStatusPane1");
    PvStatusPane1->setAlignment(taCenter);
    PvStatusPane1->setFixedWidth(80);

    PvStatusPaneEncoding = new TPvStatusPane(this);
    PvStatusPaneEncoding->setObjectName("PvStatusPaneEncoding");
    PvStatusPaneEncoding->setAlignment(taCenter);
    PvStatusPaneEncoding->setFixedWidth(80);

    PvProgressBar = new TPvProgressBar(this);
    PvProgressBar->setObjectName("PvProgressBar");
    PvProgressBar->setFixedWidth(100);
    PvProgressBar->setBackColor(clBtnFace);
    PvProgressBar->setBorderInner(fsStatus);
    PvProgressBar->setBorderOuter(fsNone);
    PvProgressBar->setBorderWidth(1);
    PvProgressBar->setInteriorOffset(0);

    PvStatusPane = new TPvStatusPane(this);
    PvStatusPane->setObjectName("PvStatusPane");

    // Room for the size grip at the right end, so that it covers no pane (the panes run one
    // pixel past the bar's right edge).
    auto* gripRoom = new QWidget(this);
    gripRoom->setObjectName("PanelGripRoom");
    gripRoom->setFixedWidth(GripSize + 1);
    // The right-aligned controls are inserted from the grip room inward. The message pane, aligned
    // to the client area, goes in last and fills what remains.
    insertControl(gripRoom, alRight);
    insertControl(PvResourceStatus, alRight);
    insertControl(PvStatusPaneEncoding, alRight);
    insertControl(PvStatusPane1, alRight);
    insertControl(PvProgressBar, alRight);
    insertControl(PvStatusPane, alClient);
}

void MainStatusBar::setMessage(const QString& text) {
    PvStatusPane->setCaption(text);
    // repaint paints immediately rather than scheduling a paint, so a message appears even during
    // long synchronous work.
    PvStatusPane->repaint();
}

void MainStatusBar::setSavedState(const QString& text) { PvStatusPane1->setCaption(text); }

template <class Set>
void StatusProgress::paint(const Set& set) {
    // With no PaintLater alive, set runs directly. Otherwise updates are off while it runs, and
    // turning them back on schedules one ordinary update.
    if (!later_) return set();
    bar_->setUpdatesEnabled(false);
    set();
    bar_->setUpdatesEnabled(true);
}

void StatusProgress::setProgress(int percent) {
    if (!bar_) return;
    // Intermediate values are dropped if less than MinIntervalMs has passed since the last one
    // shown. For example, 37% arriving 25 ms after the last shown value is dropped. 0 and 100
    // always pass, and so does the first value, because the timer is not yet valid.
    if (percent != 0 && percent != 100 && lastShown_.isValid() && lastShown_.elapsed() < MinIntervalMs) return;
    paint([&] { bar_->setPercent(percent); });
    // The timer restarts only when a value is actually shown.
    lastShown_.start();
}

void StatusProgress::setStatus(std::string_view text) {
    if (bar_) paint([&] { bar_->setMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))); });
}

}  // namespace pavik
