/*
 * Repaints on entering and leaving for controls that asked for it, then passes the event to the
 * base.
 */
#include "controls/VstCustomControl.h"

namespace kestu::controls {

void TVstCustomControl::MouseEnter()
{
    if (fRepaintsOnHover)
        Invalidate();
    TVstGraphicControl::MouseEnter();
}

void TVstCustomControl::MouseLeave()
{
    if (fRepaintsOnHover)
        Invalidate();
    TVstGraphicControl::MouseLeave();
}

} // namespace kestu::controls
