#pragma once

#include "platform/vst/VstRecords.h"

namespace kestu::plugin {

/// What both exported functions do: makes an instance and answers its record, or null. Every entry of that record is
/// guarded, so that an exception goes to the crash reporter and never to the host.
platform::AEffect* CreateEffect(platform::TAudioMaster audioMaster) noexcept;

} // namespace kestu::plugin
