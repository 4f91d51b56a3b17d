#pragma once
#include <QString>

class QAction;

namespace pavik {

// "short|long": the short part is the action's tooltip, the long part its status line text.
void setActionHint(QAction* action, const QString& hint);

}  // namespace pavik
