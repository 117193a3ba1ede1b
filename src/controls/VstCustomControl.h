#pragma once

#include "controls/VstGraphicControl.h"

namespace kestu::controls {

struct TVstAccessibleProperties {
    std::string Name;
};

/// The base of the drawn controls that a screen reader names.
class TVstCustomControl : public TVstGraphicControl {
public:
    std::string AccessibleName() const override { return Accessible.Name.empty() ? Name : Accessible.Name; }

    TVstAccessibleProperties Accessible;
};

} // namespace kestu::controls
