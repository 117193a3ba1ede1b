/*
 * Builds one modal form for two uses, entering a text and confirming an action. The constructor
 * stacks question, optional field and buttons, each placed by the bounds of what is above it, and
 * sizes the form last. InputBox and Confirm treat every result but mrOk as a refusal.
 */
#include "forms/Prompts.h"

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "platform/graphics/TextLayout.h"

namespace kestu::forms {

namespace {

/// A question, room for a field, and a button for the action beside "Cancel".
class TPromptForm : public TForm {
public:
    TPromptForm(const std::string& caption, const std::string& question, const std::string& action, bool hasField)
    {
        SetCaption(caption);
        // The question is wrapped at the label's own width, so the label is as high as its lines
        // need.
        const auto lineCount = static_cast<int>(platform::WrapText(Font(), question, Inner).size());
        auto& label = AddAt<TLabel>(Margin, Margin, Inner, lineCount * platform::LineHeight(Font()), question);
        label.SetWordWrap(true);
        int bottom = label.BoundsRect().Bottom;
        if (hasField) {
            Field = &AddAt<TEdit>(Margin, bottom + Gap, Inner, FieldHeight);
            bottom = Field->BoundsRect().Bottom;
        }

        // Laid out from the right edge: "Cancel" starts at 14 + 312 - 80 = 246 and the action
        // button at 246 - 8 - 80 = 158.
        const int cancelLeft = Margin + Inner - ButtonWidth;
        auto& ok =
            AddAt<TButton>(cancelLeft - Gap - ButtonWidth, bottom + Margin, ButtonWidth, ButtonHeight, action, mrOk);
        auto& cancel = AddAt<TButton>(cancelLeft, ok.Top(), ButtonWidth, ButtonHeight, "Cancel", mrCancel);
        // The default button is the action when there is a field, and "Cancel" when there is none.
        cancel.Cancel = true;
        (hasField ? ok : cancel).Default = true;
        if (!hasField)
            cancel.SetFocus();
        SetSize(Inner + 2 * Margin, ok.BoundsRect().Bottom + Margin);
    }

    // Null without a field; only InputBox, which asks for one, uses it.
    TEdit* Field = nullptr;

private:
    static constexpr int Margin = 14;
    static constexpr int Gap = 8;
    static constexpr int Inner = 312;
    static constexpr int FieldHeight = 22;
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonHeight = 25;
};

} // namespace

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue)
{
    TPromptForm form(caption, prompt, "OK", true);
    const std::string unchanged = defaultValue; // the caller's text may go during the loop
    form.Field->SetText(unchanged);
    return form.ShowModal() == mrOk ? form.Field->Text() : unchanged;
}

bool Confirm(const std::string& caption, const std::string& question, const std::string& action)
{
    return TPromptForm(caption, question, action, false).ShowModal() == mrOk;
}

} // namespace kestu::forms
