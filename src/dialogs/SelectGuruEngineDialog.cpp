/*
 * Lets the user pick one of eight engines by radio button. ChooseGuruEngine takes a turn at the
 * window system, writes each engine's sample count into its option, runs the dialog and turns the
 * checked option back into an index. Captions count from 1, indices from 0.
 */
#include "dialogs/SelectGuruEngineDialog.h"

#include "forms/Button.h"
#include "forms/Panel.h"
#include "platform/window/InterfaceLock.h"

#include <algorithm>

namespace kestu::dialogs {

using namespace forms;

namespace {

std::string EngineCaption(int engineIndex)
{
    return "Engine " + std::to_string(engineIndex + 1) + ":";
}

} // namespace

TSelectGuruEngineDialog::TSelectGuruEngineDialog()
{
    constexpr int Margin = 12;
    constexpr int Gap = 8;
    constexpr int Inner = 236;
    constexpr int FirstRow = 22;
    constexpr int RowHeight = 23;

    SetCaption("Select Engine");
    // The group is 22 + 8 * 23 + 8 = 214 high and so ends at 226, which puts the buttons at 238.
    auto& group = AddAt<TGroupBox>(Margin, Margin, Inner, FirstRow + EngineCount * RowHeight + Gap, " Select Engine: ");
    for (int index = 0; index < EngineCount; ++index)
        fOptions.push_back(&group.AddAt<TRadioButton>(Margin, FirstRow + index * RowHeight, Inner - 2 * Margin,
                                                      RowHeight, EngineCaption(index)));
    // GetEngineIndex needs a checked option: with none, it would return EngineCount, which is no
    // engine.
    fOptions.front()->SetChecked(true);

    auto& ok = Add<TButton>("OK", mrOk);
    auto& cancel = Add<TButton>("Cancel", mrCancel);
    ok.Default = cancel.Cancel = true;
    // Cancel's right edge lines up with that of the group, at 248. OK then takes Cancel's
    // rectangle, moved to the left, so both have the same size and height.
    cancel.SetBoundsRect(
        cancel.ClientRect().Moved(Margin + Inner - cancel.Width(), group.BoundsRect().Bottom + Margin));
    ok.SetBoundsRect(cancel.BoundsRect().Moved(-ok.Width() - Gap, 0));
    SetSize(Inner + 2 * Margin, ok.BoundsRect().Bottom + Margin);
}

void TSelectGuruEngineDialog::SetEngineSampleCount(int engineIndex, int sampleCount)
{
    // An index outside 0 to 7 makes at() throw. Index 2 with 40 samples reads "Engine 3: 40
    // samples."
    fOptions.at(static_cast<std::size_t>(engineIndex))
        ->SetCaption(EngineCaption(engineIndex) + " " + std::to_string(sampleCount) + " samples.");
}

int TSelectGuruEngineDialog::GetEngineIndex() const
{
    const auto checked =
        std::find_if(fOptions.begin(), fOptions.end(), [](const TRadioButton* option) { return option->Checked(); });
    return static_cast<int>(checked - fOptions.begin());
}

std::optional<int> ChooseGuruEngine(const std::array<int, TSelectGuruEngineDialog::EngineCount>& sampleCounts)
{
    const platform::TInterfaceTurn turn;
    if (!turn || !MayOpenForms())
        return std::nullopt;
    // Declared after the turn, so the dialog is destroyed before the turn is given back.
    TSelectGuruEngineDialog dialog;
    int index = 0;
    for (const int count : sampleCounts)
        dialog.SetEngineSampleCount(index++, count);
    if (dialog.ShowModal() != mrOk)
        return std::nullopt;
    return dialog.GetEngineIndex();
}

} // namespace kestu::dialogs
