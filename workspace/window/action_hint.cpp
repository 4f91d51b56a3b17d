/*
 * Splits a "short|long" hint at its first bar into tooltip and status tip; without a bar, both get
 * the whole hint.
 */
#include "workspace/window/action_hint.h"

#include <QAction>

namespace pavik {

void setActionHint(QAction* a, const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    a->setToolTip(bar < 0 ? hint : hint.left(bar));
    a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace pavik
