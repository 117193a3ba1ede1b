#pragma once

#include "controls/VstLabel.h"
#include "editor/Region.h"
#include "editor/skin/SkinConfig.h"

#include <optional>

namespace kestu::editor {

enum TWarningType { wtNone, wtMissingSamples };

/// The line at the bottom of the page. It shows the engine's progress, else a warning, else a text about the control
/// under the mouse. Beside it, a small button tells of samples that will be saved into the project.
class TStatusLine : public TRegion {
public:
    explicit TStatusLine(TEditorWindow& window);

    void Refresh() override;
    void ApplySkin(const TSkin& skin) override;

    const std::string& MouseOverInfo() const { return fMouseOverInfo; }
    void SetMouseOverInfo(std::string text);
    /// Names the sample file of a layer by its name alone, as the mouse-over text, and goes on naming the layer's
    /// file: when another sample arrives in it, as after Next Sample, the line names that one. Where the line is too
    /// short for the name, it is cut from its left, since its end tells one sample from the next.
    void SetMouseOverLayer(int pad, int layer);

    /// Takes the control's OnMouseEnter and OnMouseLeave, to show a text while the mouse is over it.
    void Describe(forms::TControl& control, std::function<std::string()> text);
    void Describe(forms::TControl& control, const std::string& text);

    void ShowWarning(std::string text, TWarningType type);
    void HideWarning();
    void ShowSmallWarning();
    void HideSmallWarning();

private:
    void FollowOrphanedSamples();
    void FollowShownLayer();
    void PlaceControls();
    void UpdateInfoText();

    controls::TVstLabel& fInfoText;
    controls::TVstLabel& fOrphanedSamplesButton;
    platform::TColor fTextColor = platform::clBlack;
    std::string fMouseOverInfo;
    bool fMouseOverIsFileName = false;
    /// The layer whose file the mouse-over text names.
    struct TShownLayer {
        int Pad;
        int Layer;
        std::string FileName;
    };
    std::optional<TShownLayer> fShownLayer;
    std::string fWarningInfo;
    TWarningType fWarningType = wtNone;
    bool fIsWarningVisible = false;
};

} // namespace kestu::editor
