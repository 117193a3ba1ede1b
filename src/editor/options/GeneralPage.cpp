/*
 * Builds the controls of the general options from a set of options, and writes their state back
 * when asked. The constructor only reads the options, and nothing changes in them until WriteTo
 * runs. Two tables drive the work in both directions, so a switch or output choice is described in
 * one place. The controls are kept in the order of their table or enum, and WriteTo relies on that
 * order to match them up again.
 */
#include "editor/options/GeneralPage.h"

#include "forms/Label.h"
#include "forms/Panel.h"

namespace kestu::editor {

using namespace forms;
using namespace shared;

namespace {

// Each row ties a caption and a vertical position to the option it edits. A new switch needs a row
// here and no other code, but its position must leave room for its neighbours.
constexpr struct {
    const char* Caption;
    int Top;
    TRelaxed<bool> TKestuOptions::*Option;
} OptionSwitches[] = {
    {"One click triggers pad", 32, &TKestuOptions::OneClickTriggersPad},
    {"Normalise samples on load", 55, &TKestuOptions::NormaliseSamples},
    {"Browser visible by default", 78, &TKestuOptions::BrowserDefaultsOpen},
    {"Enable MIDI Thru", 101, &TKestuOptions::MidiThru},
    {"Send MIDI From Mouse Input", 124, &TKestuOptions::SendMidiFromMouseInput},
    {"Mute Drum Pad On Mouse Up", 145, &TKestuOptions::MuteDrumPadOnMouseUp},
    {"Invert drum pads", 168, &TKestuOptions::InvertDrumPads},
};

// Counts pairs, while the options count single outputs. "Four" stands for 8 outputs.
constexpr struct {
    const char* Caption;
    int Pairs;
} OutputChoices[] = {{"One ", 1}, {"Two", 2}, {"Four", 4}, {"Eight", 8}, {"Twelve", 12}, {"Sixteen", 16}};

// An index into OutputChoices, not a number of pairs. 1 is the row "Two", which means 4 outputs.
constexpr int DefaultOutputChoice = 1;

TRadioButton& AddGroupChoice(TGroupBox& group, int row, const char* caption, bool isChecked)
{
    // Rows are 21 apart below the group's title. Row 2 starts at 22 + 42 = 64.
    auto& choice = group.AddAt<TRadioButton>(12, 22 + 21 * row, group.Width() - 24, 17, caption);
    choice.SetChecked(isChecked);
    return choice;
}

/// Two lines at the foot of a group.
void AddGroupNote(TGroupBox& group, const char* first, const char* second)
{
    // Measured from the bottom edge, so the note follows the group's height. In the group of
    // height 130 the lines start at 90 and 105, clear of the third choice, which ends at 64 + 17 =
    // 81.
    group.AddAt<TLabel>(8, group.Height() - 40, group.Width() - 10, 15, first);
    group.AddAt<TLabel>(8, group.Height() - 25, group.Width() - 10, 15, second);
}

} // namespace

TGeneralPage::TGeneralPage(const TKestuOptions& options, bool outputsAreFixed)
{
    SetAlign(alClient);
    for (const auto& item : OptionSwitches) {
        // Pushed in table order, because WriteTo pairs switch and option by index.
        fSwitches.push_back(&AddAt<TCheckBox>(48, item.Top, 240, 17, item.Caption));
        fSwitches.back()->SetChecked(options.*item.Option);
    }
    AddOutputList(options.DefaultNumberOfOutputs, !outputsAreFixed);
    AddEmbedGroup(options.EmbedSamples);
    AddQualityGroup(options.SampleLoadQuality);
}

void TGeneralPage::WriteTo(TKestuOptions& options) const
{
    for (std::size_t index = 0; index < fSwitches.size(); ++index)
        options.*OptionSwitches[index].Option = fSwitches[index]->Checked();
    // With no line selected the index is negative, and the stored number is left alone.
    if (fOutputs->ItemIndex() >= 0)
        options.DefaultNumberOfOutputs = 2 * OutputChoices[fOutputs->ItemIndex()].Pairs;
    // The position of the checked button is the enum value itself.
    for (std::size_t index = 0; index < fEmbedChoices.size(); ++index)
        if (fEmbedChoices[index]->Checked())
            options.EmbedSamples = static_cast<TEmbedSamples>(index);
    options.SampleLoadQuality = fHighQuality->Checked() ? slHighQuality : slStandardQuality;
}

void TGeneralPage::AddOutputList(int numOutputs, bool isShown)
{
    std::vector<std::string> captions;
    // Stays in force when no row matches. 6 outputs make 3 pairs, which is not in the table, so
    // "Two" is selected.
    int selected = DefaultOutputChoice;
    for (const auto& choice : OutputChoices) {
        // The captions gathered so far equal the index of this row, so the test must come before
        // the caption is added.
        if (choice.Pairs == numOutputs / 2)
            selected = static_cast<int>(captions.size());
        captions.emplace_back(choice.Caption);
    }
    AddAt<TLabel>(47, 248, 142, 21, "Default Number Of Outputs:").SetVisible(isShown);
    fOutputs = &AddAt<TComboBox>(189, 248, 106, 21, std::move(captions));
    fOutputs->SetItemIndex(selected);
    // The list is hidden rather than left out, because WriteTo reads it in either case.
    fOutputs->SetVisible(isShown);
}

void TGeneralPage::AddEmbedGroup(TEmbedSamples embed)
{
    auto& group = AddAt<TGroupBox>(317, 32, 257, 130, " Embed Samples In Project File ");
    // The order must stay that of TEmbedSamples, or WriteTo would store the wrong value.
    fEmbedChoices = {&AddGroupChoice(group, 0, "Always", embed == esAlways),
                     &AddGroupChoice(group, 1, "When required", embed == esWhenRequired),
                     &AddGroupChoice(group, 2, "Never", embed == esNever)};
    AddGroupNote(group, "WARNING: Project files are likely to become very ", "large when embedding sample data. ");
}

void TGeneralPage::AddQualityGroup(TSampleLoadQuality quality)
{
    auto& group = AddAt<TGroupBox>(317, 168, 257, 112, "Sample Rate Conversion");
    // Only this button is kept. WriteTo takes "not checked" to mean the standard quality.
    fHighQuality = &AddGroupChoice(group, 0, "High Quality (Sinc Interpolation)", quality == slHighQuality);
    AddGroupChoice(group, 1, "Standard (Linear Interpolation)", quality == slStandardQuality);
    AddGroupNote(group, "High quality interpolation reduces aliasing but", "slows file loading and saving. ");
}

} // namespace kestu::editor
