/*
 * Supplies a host that declines or ignores every request, so that code can call its host without
 * first testing for one.
 */
#include "instrument/PluginHost.h"

namespace kestu::instrument {
namespace {

class TNoHost final : public IPluginHost {
public:
    bool UpdateDisplay() override { return false; }
    bool IOChanged() override { return false; }
    void SetNumOutputs(int) override {}
    void BeginEdit(int) override {}
    void SetParameterAutomated(int, float) override {}
    void EndEdit(int) override {}
    bool SizeWindow(int, int) override { return false; }
    int CanHostDo(std::string_view) override { return 0; }
    std::string GetProjectPath() override { return {}; }
};

} // namespace

IPluginHost& NoHost()
{
    // Made on the first call and kept until the program ends, so the reference stays valid.
    static TNoHost host;
    return host;
}

} // namespace kestu::instrument
